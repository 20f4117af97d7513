// A gate that holds a conversion run's view threads at a line, for the
// tests that need a run going.
#pragma once

#include "ConversionDriver.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// Holds the view threads of the given outputs that reach line `from` (the
// combined one: a paragraph that starts there or later) until opened, so
// that a test finds the run going; a run started once it is open passes.
// Threads keep the gate alive through the hook; the guard opens it when the
// test leaves, so that no thread waits for ever.
class LineGate {
public:
    LineGate(int from, std::vector<ViewKind> held) : from_(from), held_(std::move(held)) {}
    static std::shared_ptr<LineGate>
    make(int from, std::vector<ViewKind> held = {ViewKind::Devanagari, ViewKind::Transliteration, ViewKind::Combined})
    {
        return std::make_shared<LineGate>(from, std::move(held));
    }
    static std::function<void(ViewKind, int)> hook(const std::shared_ptr<LineGate> &gate)
    {
        return [gate](ViewKind kind, int line) { gate->pass(kind, line); };
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // View threads of the held outputs that have started their first line.
    int starts() const { return starts_.load(); }
    // Threads waiting at the gate now.
    int waiting() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_;
    }

    struct Guard {
        std::shared_ptr<LineGate> gate;
        ~Guard() { gate->open(); }
    };

private:
    void pass(ViewKind kind, int line)
    {
        if (std::find(held_.begin(), held_.end(), kind) == held_.end())
            return;
        if (line == 0)
            ++starts_;
        if (line < from_)
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    const int from_;
    const std::vector<ViewKind> held_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
    std::atomic<int> starts_{0};
};
