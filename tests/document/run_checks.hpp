// What the run tests share: what a run leaves behind in the document window
// and the main window once it has ended.
#pragma once

#include "driver_checks.hpp"
#include "Main.hpp"

#include "kaveltor/platform/Ribbon.hpp"

#include <QApplication>
#include <QPushButton>
#include <QSizeF>
#include <QString>
#include <QTabWidget>
#include <QToolBar>

namespace {

// What a run leaves behind in the window and the main window, whatever
// happened during it; empty when all is given back.
QString controlsGivenBack(Harness &h, TChildForm *doc)
{
    for (int k = 0; k < 3; ++k) {
        const RichPane *p = doc->outputPane(static_cast<ViewKind>(k));
        // Laid out at the pane's width, as a pane that no run has touched; a
        // pane on a tab that is not shown is laid out when it is shown.
        const QSizeF page = p->document()->pageSize();
        const bool laidOut = page == QSizeF(p->viewport()->width(), -1) || (!p->isVisible() && page.isNull());
        if (p->isHidden() || !p->updatesEnabled() || !laidOut)
            return QStringLiteral("output %1 hidden, not drawn or laid out at %2 x %3")
                .arg(k)
                .arg(page.width())
                .arg(page.height());
    }
    if (!doc->ItransMemo->isEnabled() || !doc->Page1->isEnabled() || doc->btnCancel->isEnabled())
        return QStringLiteral("ITRANS pane, tabs or Stop button");
    for (const char *bar : {"mainbar", "editbar", "formatbar"}) {
        if (h.form->toolbar(QLatin1String(bar))->isVisible() && !h.form->toolbar(QLatin1String(bar))->isEnabled())
            return QStringLiteral("tool bar %1").arg(QLatin1String(bar));
    }
    if (h.form->ribbon()->isVisible() && !h.form->ribbon()->isEnabled())
        return QStringLiteral("ribbon");
    if (QApplication::overrideCursor())
        return QStringLiteral("busy cursor");
    return {};
}

} // namespace
