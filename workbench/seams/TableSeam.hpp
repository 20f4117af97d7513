// The character table as the other windows know it: the table window
// created last, and the flag its insertions leave for the end of the next
// conversion run.
#pragma once

#include <QPointer>

class QWidget;

// The character-table window created last; none once that window is
// destroyed (an older table window may still be open then). The document
// window closes it with the last document; the end of a conversion run
// gives it the focus.
inline QPointer<QWidget> TableForm;

// An insertion from the character table happened since the last conversion
// run ended: the end of the next run focuses the table window (when it is
// still shown) instead of the ITRANS pane, and clears the flag.
inline bool TableFocusFlag = false;
