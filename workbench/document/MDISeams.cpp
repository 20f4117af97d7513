// What the document window offers the other windows: the pane that has the
// focus (the main window's editor commands and menus), insertions into the
// ITRANS pane and the end of a run (the character table).
#include "MDI.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <algorithm>

std::optional<Pane> TChildForm::focusedPane() const
{
    const QWidget *focused = focusWidget();
    for (Pane pane : AllPanes) {
        if (focused && focused == paneOf(pane))
            return pane;
    }
    return std::nullopt;
}

bool TChildForm::insertIntoItransPane(std::string_view code)
{
    // A running conversion disables the pane while its threads read the
    // lines by their index: an insertion would change the lines under them.
    if (!ItransMemo->isEnabled() || code.empty())
        return false;
    ItransMemo->insertAtCaret(code, std::max(0, ItransMemo->currentStyle()));
    return true;
}

void TChildForm::outputGivenBack()
{
    if (TableFocusFlag) {
        TableFocusFlag = false;
        emit TableSignals::instance().focusWanted();
    } else {
        ItransMemo->setFocus();
    }
}
