// The text prompt as the desktop window shows it: a panel over the game with the caption, the text
// being typed and the keys that answer it; over it the platform's front card, its text and two buttons. It stands in the renderer slot in front of the one there
// (as the video screen does) and draws at the end of the GUI pass while a prompt is open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

// The longest end of a text, whole characters, whose widths add up to at most `room`.
std::string prompt_fitted_tail(const std::string& text, double room,
                               const std::function<double(std::string_view)>& width_of);

class PromptOverlay : public engine::Renderer {
  public:
    explicit PromptOverlay(engine::Input& input) : input_(input) {}
    void attach(engine::Runtime& runtime);
    void detach();

    void frame_begin() override;
    void frame_begin_at(const engine::Port& port) override;
    void world_begin(const engine::View& view, const engine::Port& port) override;
    void world_end() override;
    void gui_begin(double gui_width, double gui_height, const engine::Port& port) override;
    void gui_end() override;
    void frame_end() override;

  private:
    void draw();
    void draw_card();

    engine::Input& input_;
    engine::Runtime* runtime_ = nullptr;
    engine::Renderer* inner_ = nullptr;
    double gui_width_ = 0;
    double gui_height_ = 0;
};

}  // namespace tolvane
