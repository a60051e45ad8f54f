/*
 * Records a run in memory and writes it whole. Commands wait in pending_ until GameEnded moves
 * them, followed by the game over, into the kept recording and saves it, so the written events
 * always end at a game over.
 */
#include "session/PlayRecorder.h"

#include <utility>

#include "storage/SaveFile.h"

namespace glimmertail {

PlayRecorder::PlayRecorder(std::string path, std::uint32_t seed, std::string name)
    : path_(std::move(path)) {
    kept_.seed = seed;
    kept_.name = std::move(name);
}

void PlayRecorder::CommandGiven(std::uint32_t tick, Command command) {
    RecordedEvent event;
    event.kind = RecordedEvent::Kind::Command;
    event.tick = tick;
    event.command = command;
    pending_.push_back(event);
}

void PlayRecorder::GameEnded(std::uint32_t tick, std::int32_t length) {
    kept_.events.insert(kept_.events.end(), pending_.begin(), pending_.end());
    // The next game's commands start from an empty list.
    pending_.clear();
    RecordedEvent event;
    event.kind = RecordedEvent::Kind::GameOver;
    event.tick = tick;
    event.length = length;
    kept_.events.push_back(event);
    Save();
}

void PlayRecorder::Save() const {
    SaveFile(path_, RecordingText(kept_));
}

}  // namespace glimmertail
