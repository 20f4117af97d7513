// The document window's arrangement and geometry: the layout logic's steps
// and sizes applied to the window's panels.
#include "MDI.hpp"

#include "ConversionDriver.hpp"
#include "DocumentHost.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>

#include <utility>

using kv::document::LayoutGeometry;
using kv::document::LayoutInput;
using kv::document::LayoutItransBottom;
using kv::document::LayoutItransTop;
using kv::document::LayoutTabbed;
using kv::document::LayoutTiled;
using kv::document::tiledGeometry;

LayoutArrangement TChildForm::arrangement() const
{
    LayoutArrangement a;
    a.itransAtBottom = Panel1->parentWidget() == Panel6;
    a.tiled = Panel3->isHidden();
    a.progressInTiledPanel = ProgressBar1->parentWidget() == Panel5;
    return a;
}

// Convert and Stop sit at the top right of the output area, over the tab
// strip (tabbed) or in the tiled header row; Auto-Convert at the right of
// the ITRANS strip. Their lefts come from the resize step.
void TChildForm::placeButtons()
{
    const LayoutGeometry g = kv::document::FormResize(layoutInput());
    buttons_->move(g.btnConvertLeft, 0);
    buttons_->raise();
    placeHeaderLabels();
    chkAutoConvert->move(g.chkAutoConvertLeft, (Panel1->height() - chkAutoConvert->height()) / 2);
}

// The tiled header labels stand LabelInset right of their panes' lefts. A
// label that Convert and Stop would cover moves left to end before them,
// not over the label before it, and is shortened when that is not enough.
void TChildForm::placeHeaderLabels()
{
    if (Panel4->isHidden())
        return;
    const int originX = Panel4->mapToGlobal(QPoint()).x();
    const int limit = buttons_->parentWidget() == Panel4 ? buttons_->x() - kv::document::LabelInset : Panel4->width();
    static const char *const texts[3] = {"Devanagari", "Transliteration", "Combined"};
    int floor = 0;
    for (int k = 0; k < 3; ++k) {
        QLabel *label = headerLabels_[k];
        const QFontMetrics metrics(label->font());
        QString text = QLatin1String(texts[k]);
        int width = metrics.horizontalAdvance(text) + 2;
        const int paneLeft = outputPane(static_cast<ViewKind>(k))->mapToGlobal(QPoint()).x() - originX;
        const int place = paneLeft + kv::document::LabelInset;
        const int left = std::max(std::min(place, limit - width), floor);
        if (left + width > limit) {
            width = std::max(limit - left, 0);
            text = metrics.elidedText(text, Qt::ElideRight, width);
        }
        label->setText(text);
        label->setToolTip(QLatin1String(texts[k]));
        label->setGeometry(left, 0, width, Panel4->height());
        floor = left + width + kv::document::LabelInset;
    }
}

void TChildForm::applyArrangement(const LayoutArrangement &a)
{
    // The pane with the focus keeps it: moving its panel would hand the
    // focus on to the next control.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    auto *upper = static_cast<QBoxLayout *>(Panel2->layout());
    auto *lower = static_cast<QBoxLayout *>(Panel6->layout());
    auto *tiledColumn = static_cast<QBoxLayout *>(Panel5->layout());
    for (QWidget *w : {Panel1, static_cast<QWidget *>(ItransMemo), Panel4, Panel3, Panel5,
                       static_cast<QWidget *>(ProgressBar1)}) {
        if (w->parentWidget() && w->parentWidget()->layout())
            w->parentWidget()->layout()->removeWidget(w);
    }
    QBoxLayout *itransArea = a.itransAtBottom ? lower : upper;
    QBoxLayout *outputArea = a.itransAtBottom ? upper : lower;
    itransArea->addWidget(Panel1);
    itransArea->addWidget(ItransMemo, 1);
    outputArea->addWidget(Panel4);
    outputArea->addWidget(Panel3, 1);
    outputArea->addWidget(Panel5, 1);
    (a.progressInTiledPanel ? tiledColumn : lower)->addWidget(ProgressBar1);

    // The output panes: on their tabs, or side by side in the tiled container.
    QWidget *const tabs[3] = {TabDevanagari, TabRomanized, TabCombined};
    for (int k = 0; k < 3; ++k) {
        RichPane *p = outputPane(static_cast<ViewKind>(k));
        if (a.tiled)
            VertSplitter->insertWidget(k, p);
        else
            tabs[k]->layout()->addWidget(p);
        p->show();
    }
    buttons_->setParent(a.tiled ? Panel4 : Panel3);
    for (QWidget *w : {Panel1, static_cast<QWidget *>(ItransMemo), static_cast<QWidget *>(ProgressBar1), buttons_})
        w->show();
    Panel3->setVisible(!a.tiled);
    Panel4->setVisible(a.tiled);
    Panel5->setVisible(a.tiled);
    placeButtons();
    if (focused && focused->isVisible())
        focused->setFocus();
    else if (focused)
        ItransMemo->setFocus();
}

void TChildForm::LayoutItransTop()
{
    applyArrangement(::LayoutItransTop(arrangement()));
    FormResize();
}

void TChildForm::LayoutItransBottom()
{
    applyArrangement(::LayoutItransBottom(arrangement()));
    FormResize();
}

void TChildForm::LayoutTabbed() { applyArrangement(::LayoutTabbed(arrangement())); }

void TChildForm::LayoutTiled(bool byCommand)
{
    applyArrangement(::LayoutTiled(arrangement(), byCommand));
    const int w = tiledGeometry(Panel5->width(), Panel5->height()).paneWidth;
    VertSplitter->setSizes({w, w, w});
}

void TChildForm::applyLayoutStep(LayoutStep step)
{
    // The arrangement changes only between runs: a run hides the panes it
    // refreshes and fills the outputs of the layout it started in. A run
    // going now stops after its current line; the step is applied when its
    // threads have ended, and the run starts again in the new layout.
    if (driver->ActiveViewThreads > 0) {
        const bool position = step == LayoutStep::ItransTop || step == LayoutStep::ItransBottom;
        (position ? pendingPosition_ : pendingOutputs_) = step;
        ConvertStart(this);
        return;
    }
    switch (step) {
    case LayoutStep::ItransTop: LayoutItransTop(); break;
    case LayoutStep::ItransBottom: LayoutItransBottom(); break;
    case LayoutStep::Tabbed: LayoutTabbed(); break;
    case LayoutStep::Tiled: LayoutTiled(true); break;
    }
}

void TChildForm::applyPendingLayout()
{
    const std::optional<LayoutStep> position = std::exchange(pendingPosition_, std::nullopt);
    const std::optional<LayoutStep> outputs = std::exchange(pendingOutputs_, std::nullopt);
    for (const std::optional<LayoutStep> &step : {position, outputs}) {
        if (step)
            applyLayoutStep(*step);
    }
    if ((position || outputs) && host())
        host()->syncWindowLayoutGroup();
}

// "ITRANS Bottom", written as false when missing; read each time.
bool TChildForm::itransBottomSetting() const
{
    return host() && host()->settings().boolOrDefault(kv::document::ItransBottomValue, false);
}

LayoutInput TChildForm::layoutInput() const
{
    LayoutInput in;
    const QWidget *frame = parentWidget() ? parentWidget() : this;
    in.outerHeight = frame->height();
    in.clientHeight = Splitter1->height();
    in.clientWidth = width();
    in.ratioText = lblwinratio;
    in.itransBottomSetting = itransBottomSetting();
    in.arrangement = arrangement();
    return in;
}

void TChildForm::FormResize()
{
    const LayoutGeometry g = kv::document::FormResize(layoutInput());
    Splitter1->setSizes({g.panel2Height, g.panel6Height});
    if (g.tiled)
        VertSplitter->setSizes({g.tiled->paneWidth, g.tiled->paneWidth, g.tiled->paneWidth});
    placeButtons();
}

void TChildForm::Splitter1Moved()
{
    const QWidget *frame = parentWidget() ? parentWidget() : this;
    lblwinratio = kv::document::Splitter1Moved(frame->height(), Panel2->height(), Panel6->height(), itransBottomSetting(),
                                   lblwinratio);
    FormResize();
}

void TChildForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
