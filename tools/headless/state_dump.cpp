/*
 * Builds the JSON for a snapshot of the game and for its draw calls. The state is gathered from
 * the runtime and its scene, the shared game_state and launch_point, the settings file in storage,
 * and the calls passed in. The session overload supplies these arguments and takes the device log,
 * so one state dump affects which calls the next one shows. dump_draws reads the canvas and leaves
 * the log alone.
 */
#include "tools/headless/state_dump.h"

#include "foundation/game_state.h"
#include "foundation/launch_point.h"
#include "services/ini_document.h"

namespace zintra {
namespace {

using nlohmann::json;

json colour_json(Rgb c) {
  return json::array({c.r, c.g, c.b});
}

json game_state_json() {
  json out = json::object();
  // There are two visitors because a field is either a number or a colour; both use the field's
  // name as its key.
  visit_fields(
      game_state, [&](const char* name, double value) { out[name] = value; },
      [&](const char* name, Rgb value) { out[name] = colour_json(value); });
  return out;
}

json view_json(const View& v) {
  return json{{"left", v.left},
              {"top", v.top},
              {"width", v.width},
              {"height", v.height},
              {"port_width", v.port_width},
              {"port_height", v.port_height}};
}

json entity_json(const Entity& e, const AssetManifest& manifest) {
  json fields = json::object();
  std::vector<Field> list;
  // The entity adds its own fields to the list. They go in a nested object, so one named "x"
  // cannot overwrite the position.
  e.fields(list);
  for (const Field& field : list)
    fields[std::string(field.name)] = field.value;
  // Stays null for an entity without a sprite, so the key is there either way.
  json sprite = nullptr;
  if (e.sprite) sprite = manifest.sprites[sprite_id(*e.sprite)].name;
  return json{{"kind", e.kind()},     {"x", e.x},         {"y", e.y},
              {"depth", e.depth},     {"sprite", sprite}, {"scale_x", e.scale_x},
              {"scale_y", e.scale_y}, {"angle", e.angle}, {"alpha", e.alpha},
              {"fields", fields}};
}

// Reads the settings from storage and not from the running game, so a change shows only once it is
// written. A file that cannot be read or parsed gives an empty object, and a key without a number
// is left out.
json stored_settings(Storage& storage) {
  json out = json::object();
  const auto text = storage.read("saves.ini");
  if (!text) return out;
  const auto document = IniDocument::parse(*text);
  if (!document) return out;
  for (const char* key : {"best_score", "points", "sound"}) {
    if (const auto value = document->number("saves", key)) out[key] = *value;
  }
  return out;
}

const char* halign_name(HAlign a) {
  // Whatever is neither left nor right is reported as center.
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
  return json::object();
}

}  // namespace

json dump_state(Runtime& runtime, const AssetManifest& manifest, Storage& storage,
                std::vector<json> calls) {
  json entities = json::array();
  Scene& scene = runtime.scene();
  for (std::size_t i = 0; i < scene.size(); ++i) {
    entities.push_back(entity_json(scene.at(i), manifest));
  }
  json launch = json::array();
  // Without a launch point the array stays empty, so a reader tests its length and not for null.
  if (launch_point.point) launch = json::array({launch_point.point->x, launch_point.point->y});
  json call_list = json::array();
  // The vector was passed by value, so its elements can be moved out.
  for (json& call : calls)
    call_list.push_back(std::move(call));
  return json{{"frame", runtime.frame_number()},
              {"screen", name_of(runtime.screen())},
              {"game_state", game_state_json()},
              {"launch_point", launch},
              {"view", view_json(scene.view)},
              {"entities", entities},
              {"calls", call_list},
              {"settings", stored_settings(storage)}};
}

json dump_state(HeadlessSession& session) {
  // The log is taken here; the overload above prints whatever calls it is given.
  return dump_state(session.runtime(), session.manifest(), session.storage(),
                    session.device().log.take());
}

json dump_draws(HeadlessSession& session) {
  json draws = json::array();
  const HeadlessCanvas& canvas = session.device().canvas;
  for (const DrawCall& call : canvas.draws()) {
    draws.push_back(draw_json(canvas, call, session.manifest()));
  }
  // The frame number comes from the same counter as in dump_state, so the two outputs can be
  // matched.
  return json{{"frame", session.runtime().frame_number()}, {"draws", draws}};
}

}  // namespace zintra
