// What the main window knows of a document's arrangement: which area holds
// the ITRANS pane and the outputs, and the steps its commands run.
#pragma once

// Which area holds what, as the parents of the window's parts say.
struct LayoutArrangement {
    bool itransAtBottom = false;       // Panel1 and ItransMemo lie in the lower area Panel6
    bool tiled = false;                // the output panes lie in Panel5 (Panel3 hidden)
    bool progressInTiledPanel = false; // ProgressBar1 lies in Panel5
    bool operator==(const LayoutArrangement &) const = default;
};

enum class LayoutStep { ItransTop, ItransBottom, Tabbed, Tiled };
