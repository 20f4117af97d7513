// How a document window shows the conversion runs of its driver.
//
// The driver owns the runs: their threads, the options and the ITRANS lines
// they convert, the stop request and the line maps. The window owns every
// control a run changes: what a run holds back, the output panes it hides
// and fills, the progress bar, the focus at the end. The driver calls the
// window through this interface only, and on the main thread only.
#pragma once

#include "Panes.hpp"

#include "kaveltor/conversion/converters.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An output pane as one step of a run writes into it.
class RunOutput {
public:
    virtual ~RunOutput() = default;
    virtual int itemCount() const = 0;
    // No items, or the last of them without text.
    virtual bool lastItemEmpty() const = 0;
    // The item the caret is in (where the next piece goes).
    virtual int currentItem() const = 0;
    // Bytes at the caret in a text style (0 Devanagari, 1 transliteration,
    // 2 English).
    virtual void insert(std::string_view bytes, int style) = 0;
    // CR LF at the caret.
    virtual void lineBreak() = 0;
};

class RunView {
public:
    virtual ~RunView() = default;

    // --- what a run starts from, read when it starts
    virtual kv::conversion::ConversionOptions conversionOptions() const = 0;
    virtual bool autoConvertOn() const = 0;
    virtual std::vector<std::string> itransLines() const = 0;
    // The outputs a run refreshes: the active tab's, or all three tiled.
    virtual std::vector<ViewKind> outputsToRefresh() const = 0;

    // --- the run as the window shows it
    // A run starts: the progress goes back to 0 and, without Auto-Convert,
    // what the run holds back (the ITRANS pane, the tabs, Convert, the main
    // window's bars, the cursor) is held until the controls are given back.
    virtual void beginRun(bool autoConvert) = 0;
    // Before the output's thread starts: without Auto-Convert the output goes
    // out of sight, and is not redrawn, until its thread has ended.
    virtual void holdOutput(ViewKind kind) = 0;
    // The first step of the output's thread: the output is emptied.
    virtual void clearOutput(ViewKind kind) = 0;
    // One step of the output's thread: write runs with the output pane,
    // which takes the step's changes as one.
    virtual void writeOutput(ViewKind kind, const std::function<void(RunOutput &)> &write) = 0;
    virtual void showProgress(int percent) = 0;
    // The last step of the output's thread. upToDate: the output shows the
    // ITRANS text as it stands (its out-of-date mark goes).
    virtual void finishOutput(ViewKind kind, bool upToDate) = 0;
    // The output's thread has ended, also after a failure: the output is
    // shown and redrawn again.
    virtual void releaseOutput(ViewKind kind) = 0;
    // An output's thread failed (message: what and why).
    virtual void showRunFailure(const std::string &message) = 0;
    // The run's last thread has ended: the controls come back if no thread
    // gave them back. True when the next run is to start now: restart was
    // asked for and the window is not closing (a window that agreed to
    // close during the run goes instead); the layout asked for during the
    // run is applied first.
    virtual bool endRun(bool restart) = 0;
};
