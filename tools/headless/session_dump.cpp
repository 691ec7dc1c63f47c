/*
 * Turns what a session holds into JSON. dump_state hands the game, manifest and storage to another
 * overload along with the calls taken from the device log; dump_draws walks the canvas's draw
 * calls in order and converts each by its kind, giving sprites and fonts by their manifest names.
 */
#include "tools/headless/session_dump.h"

#include "diagnostics/state_dump.h"

namespace zintra {
namespace {

using nlohmann::json;

json colour_json(Rgb c) {
  return json::array({c.r, c.g, c.b});
}

const char* halign_name(HAlign a) {
  return a == HAlign::left ? "left" : a == HAlign::right ? "right" : "center";
}

const char* valign_name(VAlign a) {
  return a == VAlign::top ? "top" : a == VAlign::bottom ? "bottom" : "middle";
}

json draw_json(const HeadlessCanvas& canvas, const DrawCall& call, const AssetManifest& m) {
  switch (call.kind) {
    case DrawCall::Kind::clear:
      return json{{"kind", "clear"}, {"colour", colour_json(call.colour)}};
    case DrawCall::Kind::sprite:
      // call.asset indexes the manifest list that fits the kind: sprites here, fonts for text.
      return json{{"kind", "sprite"},
                  {"name", m.sprites[call.asset].name},
                  {"frame", 0},
                  {"x", call.x},
                  {"y", call.y},
                  {"scale_x", call.scale_x},
                  {"scale_y", call.scale_y},
                  {"angle", call.angle},
                  {"alpha", call.alpha}};
    case DrawCall::Kind::text:
      return json{{"kind", "text"},
                  {"font", m.fonts[call.asset].name},
                  {"text", canvas.text_of(call)},
                  {"x", call.x},
                  {"y", call.y},
                  {"colour", colour_json(call.colour)},
                  {"alpha", call.alpha},
                  {"halign", halign_name(call.halign)},
                  {"valign", valign_name(call.valign)}};
    // The points come from the canvas and not from the call itself, so pass the canvas that the
    // call belongs to.
    case DrawCall::Kind::lines: {
      json points = json::array();
      for (const Point p : canvas.points_of(call))
        points.push_back(json::array({p.x, p.y}));
      return json{{"kind", "lines"},
                  {"points", points},
                  {"colour", colour_json(call.colour)},
                  {"alpha", call.alpha}};
    }
  }
  // Reached only by a kind outside the cases above.
  return json::object();
}

}  // namespace

json dump_state(HeadlessSession& session) {
  // Taking the log means that a call appears in one dump only.
  return dump_state(session.game(), session.manifest(), session.storage(),
                    session.device().log.take());
}

json dump_draws(HeadlessSession& session) {
  // An array from the start, so a frame without draws prints [] and not null.
  json draws = json::array();
  const HeadlessCanvas& canvas = session.device().canvas;
  for (const DrawCall& call : canvas.draws()) {
    draws.push_back(draw_json(canvas, call, session.manifest()));
  }
  return json{{"frame", session.runtime().frame_number()}, {"draws", draws}};
}

}  // namespace zintra
