/*
 * Carries calls from C++ to JavaScript: numbers pass through as they are, while text and arrays
 * arrive as addresses in the WebAssembly heap that each body must decode before use. The calls are
 * synchronous, and UTF8ToString builds a separate JavaScript string, so a caller's text need only
 * live until the call returns. Module.page has to exist before the first of these calls. Yes-or-no
 * answers come back to C++ as 1 or 0.
 */
#include "backends/web/page_bridge.h"

#include <emscripten.h>

// Each body hands over to the page script (Module.page, made in web/page/bridge.js).

EM_JS(void, page_add_sprite,
      (int id, const char* file, int width, int height, double origin_x, double origin_y),
      { Module.page.assets.sprite(id, UTF8ToString(file), width, height, origin_x, origin_y); });

// No length comes with an asset's file name, so it must end in a NUL; WebGame passes c_str().
// Font, sprite and sound ids are separate ranges, each counted from 0, so font 2 and sound 2 do
// not clash.
EM_JS(void, page_add_font, (int id, const char* file),
      { Module.page.assets.font(id, UTF8ToString(file)); });

EM_JS(void, page_add_sound, (int id, const char* file),
      { Module.page.assets.sound(id, UTF8ToString(file)); });

EM_JS(void, page_fail, (const char* message, int length),
      { Module.page.fail(UTF8ToString(message, length)); });

// The port goes over as four edges, not as a corner and a size: WebCanvas adds the width and
// height before calling.
EM_JS(void, page_begin_frame,
      (int r, int g, int b, double left, double top, double right, double bottom),
      { Module.page.painter.begin(r, g, b, left, top, right, bottom); });

// The six numbers keep the order of Affine's fields, a to f; swapping b and c would turn sprites
// the wrong way.
EM_JS(void, page_sprite,
      (int id, double a, double b, double c, double d, double e, double f, double alpha),
      { Module.page.painter.sprite(id, a, b, c, d, e, f, alpha); });

// Both alignments arrive as the integer values of HAlign and VAlign, so reordering either enum
// changes what the painter is told.
EM_JS(void, page_text,
      (int font, const char* text, int length, double x, double y, double size, int r, int g, int b,
       double alpha, int halign, int valign),
      {
        Module.page.painter.text(font, UTF8ToString(text, length), x, y, size, r, g, b, alpha,
                                 halign, valign);
      });

// HEAPF64 is indexed in doubles, so the byte address is divided by 8, and each point takes two
// entries: 3 points at address 4096 are entries 512 up to, but not including, 518. The subarray is
// a view of the caller's buffer, not a copy, and WebCanvas refills that buffer for its next strip,
// so the painter must not keep it past the call.
EM_JS(void, page_lines,
      (const double* xy, int count, double width, int r, int g, int b, double alpha), {
        Module.page.painter.lines(HEAPF64.subarray(xy >> 3, (xy >> 3) + 2 * count), width, r, g, b,
                                  alpha);
      });

EM_JS(void, page_sound_play, (int id, int looped),
      { Module.page.sounds.play(id, Boolean(looped)); });

// The script's answer is turned into a plain 1 or 0 to fit the int that C++ reads.
EM_JS(int, page_sound_playing, (int id), { return Module.page.sounds.isPlaying(id) ? 1 : 0; });

EM_JS(void, page_sound_gain, (int id, double gain, int milliseconds),
      { Module.page.sounds.setGain(id, gain, milliseconds); });

EM_JS(void, page_sound_stop, (int id), { Module.page.sounds.stop(id); });

EM_JS(void, page_sound_stop_all, (), { Module.page.sounds.stopAll(); });

// The value's bytes and their count: a NUL inside it is part of it, not its end.
EM_JS(char*, page_storage_read, (const char* key, int length, int* refused, int* size), {
  const text = Module.page.storage.read(UTF8ToString(key, length));
  if (Object.is(text, undefined)) HEAP32[refused >> 2] = 1;
  if (text == null) return 0;
  const bytes = lengthBytesUTF8(text);
  const out = _malloc(bytes + 1);
  stringToUTF8(text, out, bytes + 1);
  HEAP32[size >> 2] = bytes;
  return out;
});

// Key and text each bring their own length, since neither has to end in a NUL. Whatever the script
// answers is reduced to 1 for stored and 0 for refused.
EM_JS(int, page_storage_write, (const char* key, int key_length, const char* text, int text_length),
      {
        return Module.page.storage.write(UTF8ToString(key, key_length),
                                         UTF8ToString(text, text_length))
                   ? 1
                   : 0;
      });

// The script receives a parsed object rather than text, so the argument must be one complete JSON
// value; JSON.parse throws on anything else.
EM_JS(void, page_buttons, (const char* json, int length),
      { Module.page.buttons(JSON.parse(UTF8ToString(json, length))); });

EM_JS(void, page_open_url, (const char* address, int length),
      { Module.page.openAddress(UTF8ToString(address, length)); });

EM_JS(void, page_web_share,
      (const char* text, int text_length, const char* link, int link_length, const char* address,
       int address_length),
      {
        Module.page.share(UTF8ToString(text, text_length), UTF8ToString(link, link_length),
                          UTF8ToString(address, address_length));
      });

EM_JS(void, page_rating_prompt,
      (const char* message, int message_length, const char* accept, int accept_length,
       const char* decline, int decline_length, const char* address, int address_length),
      {
        Module.page.rating.show(
            UTF8ToString(message, message_length), UTF8ToString(accept, accept_length),
            UTF8ToString(decline, decline_length), UTF8ToString(address, address_length));
      });

EM_JS(int, page_is_android, (), { return Module.page.android ? 1 : 0; });

// Fills the caller's array in place. The address is divided by 4 to index 32-bit words, and count
// is in words, not bytes: 2 words at address 4096 are entries 1024 and 1025.
EM_JS(void, page_random_words, (std::uint32_t * out, int count),
      { crypto.getRandomValues(HEAPU32.subarray(out >> 2, (out >> 2) + count)); });

EM_JS(void, page_board_open, (const char* address, int length),
      { Module.page.board.open(UTF8ToString(address, length)); });
EM_JS(int, page_board_signed_in, (), { return Module.page.board.signedIn() ? 1 : 0; });
EM_JS(void, page_board_sign_in, (), { Module.page.board.signIn(); });
EM_JS(void, page_board_run_start, (), { Module.page.board.runStarted(); });
// A double reaches the script as an ordinary number, which holds whole points exactly up to 2 to
// the power 53.
EM_JS(void, page_board_run_finish, (double points), { Module.page.board.runFinished(points); });
EM_JS(void, page_board_submit, (double best), { Module.page.board.submit(best); });
EM_JS(void, page_board_show, (), { Module.page.board.show(); });
EM_JS(void, page_board_event, (const char* name, int length),
      { Module.page.board.event(UTF8ToString(name, length)); });
