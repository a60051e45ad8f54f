#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/FrontEnd.h"

namespace glimmertail::testing {

// A front-end with no screen: it keeps what the session asked of it, and ticks only by hand.
class ScreenlessFrontEnd final : public FrontEnd {
  public:
    void RunClock(std::uint32_t milliseconds) override { clockPeriod = milliseconds; }
    void StopClock() override { clockPeriod.reset(); }
    void RepaintCells(const FieldChange& change) override {
        lastRepaint = change;
        ++repaints;
    }
    void SetTitle(const std::string& title) override { this->title = title; }
    void ShowTop10AtGameOver() override {
        ++top10Shown;
        if (onTop10) {
            onTop10();
        }
    }
    void ShowMessage(MessageKind kind, const std::string& message) override {
        (kind == MessageKind::Error ? errors : news).push_back(message);
        if (onError) {
            onError();
        }
    }

    // The period the front-end's timer runs at, or nothing while it is stopped.
    std::optional<std::uint32_t> clockPeriod;
    FieldChange lastRepaint;
    int repaints = 0;
    std::string title;
    int top10Shown = 0;
    std::vector<std::string> errors;
    std::vector<std::string> news;
    // Run while the Top 10 or a message is "up", as a player or the desktop would act then.
    std::function<void()> onTop10;
    std::function<void()> onError;
};

}  // namespace glimmertail::testing
