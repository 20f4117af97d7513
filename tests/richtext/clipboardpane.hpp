// A rich-text pane with its clipboard hooks open to the tests.
#pragma once

#include "kaveltor/richtext/RichPane.hpp"

#include <QMimeData>

class ClipboardPane : public kv::richtext::RichPane {
public:
    using RichPane::RichPane;
    QMimeData *copySelection() const { return createMimeDataFromSelection(); }
    void paste(const QMimeData *data) { insertFromMimeData(data); }
};
