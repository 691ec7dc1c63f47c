// The page's side of the browser back end, reached through EM_JS: the canvas, WebAudio,
// localStorage and the window. Every string goes out as UTF-8 with its length, so no copy is
// needed to terminate it.
#pragma once

#include <cstdint>

extern "C" {

// Assets the page loads before the first frame.
void page_add_sprite(int id, const char* file, int width, int height, double origin_x,
                     double origin_y);
void page_add_font(int id, const char* file);
void page_add_sound(int id, const char* file);
void page_fail(const char* message, int length);

// Drawing, in device pixels.
// The port, in canvas pixels, is what the frame may draw on: all of the canvas but for a run
// watched from another screen's shape.
void page_begin_frame(int r, int g, int b, double left, double top, double right, double bottom);
// The sprite's origin is placed at (e, f); a..d map its image pixels onto the canvas.
void page_sprite(int id, double a, double b, double c, double d, double e, double f, double alpha);
void page_text(int font, const char* text, int length, double x, double y, double size, int r,
               int g, int b, double alpha, int halign, int valign);
// xy holds count points as x, y pairs; width in device pixels.
void page_lines(const double* xy, int count, double width, int r, int g, int b, double alpha);

// Sound.
void page_sound_play(int id, int looped);
int page_sound_playing(int id);
void page_sound_gain(int id, double gain, int milliseconds);
void page_sound_stop(int id);
void page_sound_stop_all();

// localStorage. A read returns text from malloc (the caller frees it) with its length in *size,
// or null with *refused set to 1 when the browser would not let us look.
char* page_storage_read(const char* key, int length, int* refused, int* size);
int page_storage_write(const char* key, int key_length, const char* text, int text_length);

// After a frame, when they changed: the screen in words and its buttons (page_mirror.h), JSON.
void page_buttons(const char* json, int length);

// The window.
void page_open_url(const char* address, int length);
// An empty link is none.
void page_web_share(const char* text, int text_length, const char* link, int link_length,
                    const char* address, int address_length);
void page_rating_prompt(const char* message, int message_length, const char* accept,
                        int accept_length, const char* decline, int decline_length,
                        const char* address, int address_length);
void page_random_words(std::uint32_t* out, int count);

// The board server, with a deployment that names one; the page sends every request itself.
void page_board_open(const char* address, int length);
int page_board_signed_in();
void page_board_sign_in();
void page_board_run_start();
void page_board_run_finish(double points);
void page_board_submit(double best);
void page_board_show();
void page_board_event(const char* name, int length);
// 1 on an Android device, whose store is Google Play.
int page_is_android();
}
