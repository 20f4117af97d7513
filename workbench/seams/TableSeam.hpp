// The character table and the documents as they know each other: what the
// table asks of a document, the end of a run as the table hears it, the
// table window created last, and the flag its insertions leave for the end
// of the next conversion run.
#pragma once

#include <QObject>
#include <QPointer>

#include <string_view>

class QWidget;

// What the character table asks of a document window (the table finds the
// active document through the frame and asks it; other child windows do
// not offer it).
class ItransTarget {
public:
    // Inserts ITRANS code at the caret of the ITRANS pane, in the style in
    // force there. False, and nothing changes, while the pane takes no
    // insertions (a conversion run reads its lines) or when there is no code.
    virtual bool insertIntoItransPane(std::string_view code) = 0;

protected:
    ~ItransTarget() = default;
};

// What the documents tell the character table; the table window created
// last (TableForm) answers.
class TableSignals : public QObject {
    Q_OBJECT
public:
    static TableSignals &instance();

signals:
    // An output of a conversion run has been given back after an insertion
    // from the table (TableFocusFlag): the table takes the focus, when shown.
    void focusWanted();
    // The last document window has closed: the table closes, when shown.
    void lastDocumentClosed();
};

// The character-table window created last; none once that window is
// destroyed (an older table window may still be open then).
inline QPointer<QWidget> TableForm;

// An insertion from the character table happened since the last conversion
// run ended: the end of the next run focuses the table window (when it is
// still shown) instead of the ITRANS pane, and clears the flag.
inline bool TableFocusFlag = false;
