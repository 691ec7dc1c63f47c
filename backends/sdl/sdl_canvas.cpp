/*
 * Records the game's draw calls and replays a record onto the SDL renderer when asked. Two records
 * are kept: record_ collects the current frame, shown_ holds the last one painted, and paint()
 * swaps them. A frame runs from begin_frame() through the draw calls to changed() and, if needed,
 * paint(). Each replay fits the recorded view to the present output, sets the viewport and
 * mapping_, and then turns the commands into textures, text and triangles. The output size and
 * sprite revision noted at each painting let changed() notice a resize or new art even when the
 * drawing is the same.
 */
#include "backends/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/sdl/sprite_placement.h"
#include "platform/portrait_area.h"

namespace zintra {
namespace {

// Clamps instead of letting the cast wrap: 300 becomes 255, where a bare cast would give 44.
Uint8 channel(int value) {
  return static_cast<Uint8>(std::clamp(value, 0, 255));
}

// Maps 0 to 1 onto 0 to 255 with rounding, so 0.5 becomes 128; values outside the range are
// clamped first.
Uint8 opacity(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

SDL_RendererFlip flips(const SpritePlacement& placement) {
  // Collected in an int because the two flags may be combined, and C++ does not turn the result of
  // | back into the enum by itself.
  int flip = SDL_FLIP_NONE;
  if (placement.flip_x) flip |= SDL_FLIP_HORIZONTAL;
  if (placement.flip_y) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}

Size output_of(SDL_Renderer* renderer) {
  Size size;
  if (SDL_GetRendererOutputSize(renderer, &size.width, &size.height) != 0) return Size{};
  return size;
}

bool same_size(Size a, Size b) {
  return a.width == b.width && a.height == b.height;
}

}  // namespace

void SdlCanvas::begin_frame(const View& view, Rgb clear) {
  record_.begin(view, clear);
  // Art for the view is decoded ahead of its first paint.
  const ViewMapping mapping(view);
  // The larger of the two scales is asked for, so the art is detailed enough on both axes.
  sprites_.want(std::max(mapping.scale_x(), mapping.scale_y()));
}

bool SdlCanvas::changed() const {
  // Any one of the three is enough. The revision and the size matter because the same commands
  // would then give different pixels.
  return !record_.same_drawing(shown_) || sprites_.revision() != shown_revision_ ||
         !same_size(output_of(renderer_), shown_output_);
}

void SdlCanvas::paint() {
  // Size and revision are noted before drawing, so a revision that moves on while the frame is
  // drawn still counts as a change afterwards.
  shown_output_ = output_of(renderer_);
  shown_revision_ = sprites_.revision();
  draw(record_);
  // After the swap record_ holds the frame painted before this one, so begin_frame() must run
  // before the next paint(); otherwise that older frame would come back.
  std::swap(record_, shown_);
}

void SdlCanvas::start(const View& view, Rgb clear) {
  const Size output = output_of(renderer_);
  const PortraitArea area = portrait_area(output);
  // A clear is far cheaper than a filled rectangle; the backdrop is then two bars beside (or
  // above and below) the area, filled without blending.
  SDL_RenderSetViewport(renderer_, nullptr);
  // The clear covers the whole output whatever the viewport. The viewport was reset for the bars,
  // whose coordinates count from the output's corner and would be shifted and clipped by the one
  // left from the last frame.
  SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
  SDL_RenderClear(renderer_);
  if (area.width < output.width || area.height < output.height) {
    // Only the two bars there are: SDL's software renderer inks even an empty rectangle.
    const bool beside = area.width < output.width;
    // The second bar takes whatever remains after the area, so an odd leftover pixel is covered
    // too. With an output 1001 wide and an area 600 wide at x = 200, the left bar is 200 wide and
    // the right one starts at 800 and is 201 wide.
    const SDL_Rect bars[2] = {
        beside ? SDL_Rect{0, 0, area.x, output.height} : SDL_Rect{0, 0, output.width, area.y},
        beside ? SDL_Rect{area.x + area.width, 0, output.width - area.x - area.width, output.height}
               : SDL_Rect{0, area.y + area.height, output.width,
                          output.height - area.y - area.height}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, portrait_backdrop.r, portrait_backdrop.g, portrait_backdrop.b,
                           255);
    SDL_RenderFillRects(renderer_, bars, 2);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // The viewport also clips, so nothing the game draws spills onto the backdrop.
  const SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(renderer_, &viewport);
  // The draw functions below read mapping_, so this must be set before any command is replayed.
  mapping_ = ViewMapping(view);
  sprites_.want(std::max(mapping_.scale_x(), mapping_.scale_y()));
}

bool SdlCanvas::repaint() {
  // Nothing has been painted yet, so there is no frame to show again.
  if (shown_.empty()) return false;
  // Noted here as in paint(), so that changed() does not ask for another painting over a resize
  // already dealt with. The records are not swapped: the frame on screen stays the same one.
  shown_output_ = output_of(renderer_);
  shown_revision_ = sprites_.revision();
  draw(shown_);
  return true;
}

void SdlCanvas::draw(const FrameRecord& record) {
  const Size area = portrait_area(output_of(renderer_)).size();
  // The view is fitted at painting time and not when it was recorded, which lets an old record be
  // replayed at a new window size. Commands then run in recorded order, so later ones cover
  // earlier ones.
  start(view_in_area(record.view(), area), record.clear());
  for (const DrawCommand& command : record.commands()) {
    switch (command.kind) {
      case DrawCommand::Kind::sprite:
        draw_sprite(command.asset, command.x, command.y, command.scale_x, command.scale_y,
                    command.angle, command.alpha);
        break;
      case DrawCommand::Kind::text:
        draw_text(command.asset, command.text, command.x, command.y, command.colour, command.alpha,
                  command.halign, command.valign);
        break;
      case DrawCommand::Kind::lines:
        draw_lines(record.points_of(command), command.colour, command.alpha);
        break;
    }
  }
}

Result<void> SdlCanvas::recreate_textures() {
  // Cached text textures are dropped first and get rendered again as they are drawn; only
  // reloading the sprites can report a failure here. The records hold commands and no textures, so
  // they remain usable.
  text_.forget_rendered();
  return sprites_.reload(renderer_);
}

void SdlCanvas::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                       double angle, double alpha) {
  record_.sprite(sprite, x, y, scale_x, scale_y, angle, alpha);
}

void SdlCanvas::text(FontId font, std::string_view text, double x, double y, Rgb colour,
                     double alpha, HAlign halign, VAlign valign) {
  record_.text(font, text, x, y, colour, alpha, halign, valign);
}

void SdlCanvas::lines(std::span<const Point> points, Rgb colour, double alpha) {
  record_.lines(points, colour, alpha);
}

void SdlCanvas::draw_sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                            double angle, double alpha) {
  // A sprite that would be invisible is dropped before a texture is asked for. Only a scale of
  // exactly zero counts, as negative scales are drawn mirrored.
  if (sprite >= manifest_.sprites.size() || alpha <= 0 || scale_x == 0 || scale_y == 0) return;
  // The texture is chosen by size on screen, so the sign of the scale is removed. Scales of -0.5
  // and 1 under a mapping of 2 on both axes give max(1, 2) = 2.
  const double shown =
      std::max(std::fabs(scale_x) * mapping_.scale_x(), std::fabs(scale_y) * mapping_.scale_y());
  SDL_Texture* texture = sprites_.texture(sprite, shown);
  if (texture == nullptr) return;
  const SpriteInfo& info = manifest_.sprites[sprite];
  const InkBox ink = sprites_.ink(sprite);
  // The texture covers only the ink box, so the origin is moved into that box's coordinates: an
  // origin at x = 50 with ink starting at 10 becomes 40. Without this the sprite would be shifted
  // and turn about the wrong point.
  const SpriteFrame frame{ink.width, ink.height, info.origin_x - ink.x, info.origin_y - ink.y};
  const SpritePlacement placement = place_sprite(mapping_, frame, x, y, scale_x, scale_y);
  const SDL_FRect target{static_cast<float>(placement.x), static_cast<float>(placement.y),
                         static_cast<float>(placement.width), static_cast<float>(placement.height)};
  const SDL_FPoint pivot{static_cast<float>(placement.pivot_x),
                         static_cast<float>(placement.pivot_y)};
  // Opacity is state of the texture, which other draws of the sprite may share, so it is set
  // before every copy.
  SDL_SetTextureAlphaMod(texture, opacity(alpha));
  // The game turns counter-clockwise, SDL clockwise.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -angle, &pivot, flips(placement));
}

void SdlCanvas::draw_text(FontId font, std::string_view text, double x, double y, Rgb colour,
                          double alpha, HAlign halign, VAlign valign) {
  if (font >= manifest_.fonts.size()) return;
  // Rasterised at the size it is shown, not scaled afterwards, so it stays sharp.
  const double size = manifest_.fonts[font].size * mapping_.scale_y();
  const TextStyle style{
      font, std::max(1, static_cast<int>(std::lround(size))), colour, alpha, halign, valign};
  text_.draw(text, mapping_.to_port(Point{x, y}), style);
}

void SdlCanvas::draw_lines(std::span<const Point> points, Rgb colour, double alpha) {
  if (points.size() < 2 || alpha <= 0) return;
  // The strip and the mesh are members, so their storage is reused from one call to the next.
  strip_.clear();
  for (const Point& point : points) {
    const Point at = mapping_.to_port(point);
    strip_.push_back(SDL_FPoint{static_cast<float>(at.x), static_cast<float>(at.y)});
  }
  // A line has one width but the mapping two scales, so their mean is used: 1.5 and 0.5 give 1.
  // The points are already in port pixels, and the width must be in the same unit for the mesh.
  const double scale = (mapping_.scale_x() + mapping_.scale_y()) / 2;
  mesh_.build(strip_, static_cast<float>(line_strip_width * scale),
              SDL_Color{channel(colour.r), channel(colour.g), channel(colour.b), opacity(alpha)});
  // No texture is bound, so colour and the soft edges come from the vertices alone.
  SDL_RenderGeometry(renderer_, nullptr, mesh_.vertices().data(),
                     static_cast<int>(mesh_.vertices().size()), mesh_.indices().data(),
                     static_cast<int>(mesh_.indices().size()));
}

}  // namespace zintra
