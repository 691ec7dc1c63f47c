/*
 * Builds one JSON object from a running game: where it stands, what is in its scene, the platform
 * calls handed in and the stored settings. dump_state puts the parts together, while the walks in
 * state_fields.h choose the fields of the game state and the entities. The settings are read from
 * the saves file, not from the game, so a change not yet stored doesn't show.
 */
#include "diagnostics/state_dump.h"

#include "diagnostics/state_fields.h"
#include "services/ini_document.h"
#include "services/saved_settings.h"

namespace zintra {
namespace {

using nlohmann::json;

json colour_json(Rgb c) {
  return json::array({c.r, c.g, c.b});
}

json game_state_json(ZintraGame& game) {
  json out = json::object();
  visit_game_state_fields(
      game, [&](const char* name, double value) { out[name] = value; },
      [&](const char* name, Rgb value) { out[name] = colour_json(value); });
  return out;
}

// The port's size is given but not its position.
json view_json(const View& v) {
  return json{{"left", v.left},
              {"top", v.top},
              {"width", v.width},
              {"height", v.height},
              {"port_width", v.port_width},
              {"port_height", v.port_height}};
}

// The kind's own fields go in a nested object, so one named like a common field, such as "x",
// can't overwrite it. The walk clears scratch for each entity.
json entity_json(const Entity& e, const AssetManifest& manifest, std::vector<Field>& scratch) {
  json out = json{{"kind", e.kind()}};
  json fields = json::object();
  visit_entity_fields(
      e, scratch, [&](const char* name, double value) { out[name] = value; },
      [&](std::optional<SpriteId> sprite) {
        out["sprite"] = sprite ? json(manifest.sprites[*sprite].name) : json(nullptr);
      },
      [&](std::string_view name, double value) { fields[std::string(name)] = value; });
  out["fields"] = std::move(fields);
  return out;
}

// A file that is missing or doesn't parse gives an empty object, and a setting the file lacks is
// left out.
json stored_settings(Storage& storage) {
  json out = json::object();
  const StorageRead stored = storage.read(saves_file);
  if (stored.status != StorageRead::Status::found) return out;
  const auto document = IniDocument::parse(stored.text);
  if (!document) return out;
  for (const SavedSetting& setting : saved::all) {
    if (const auto value = document->number(setting.section, setting.key)) {
      // The section is dropped, so of two settings with the same key only the later one's value
      // would remain.
      out[std::string(setting.key)] = *value;
    }
  }
  return out;
}

}  // namespace

json dump_state(ZintraGame& game, const AssetManifest& manifest, Storage& storage,
                std::vector<json> calls) {
  json entities = json::array();
  const Runtime& runtime = game.runtime();
  const Scene& scene = runtime.scene();
  std::vector<Field> scratch;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    if (scene.live(i)) entities.push_back(entity_json(scene.at(i), manifest, scratch));
  }
  json launch = json::array();
  // Stays an empty array while there is no launch point.
  if (const auto& point = game.launch_point().point) launch = json::array({point->x, point->y});
  json call_list = json::array();
  for (json& call : calls)
    call_list.push_back(std::move(call));
  return json{{"frame", runtime.frame_number()},
              {"screen", name_of(game.screen())},
              {"game_state", game_state_json(game)},
              {"launch_point", launch},
              {"view", view_json(scene.view)},
              {"entities", entities},
              {"calls", call_list},
              {"settings", stored_settings(storage)}};
}

}  // namespace zintra
