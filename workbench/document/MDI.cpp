// The document window: its outputs by kind, its handlers and keys.
#include "MDI.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "ConversionDriver.hpp"
#include "DocumentHost.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

TChildForm::~TChildForm()
{
    // Released only after its view threads have ended (see closeEvent); any
    // other way of destruction stops the run and waits for its threads
    // while the window is still whole.
    driver->stopAndWait();
    qDeleteAll(menus_);
}

RichPane *TChildForm::outputPane(ViewKind kind) const
{
    switch (kind) {
    case ViewKind::Devanagari: return SanskritMemo;
    case ViewKind::Transliteration: return RomanMemo;
    case ViewKind::Combined: return ComboMemo;
    }
    return SanskritMemo;
}

bool &TChildForm::outOfDate(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Devanagari: return chkDevanagariOld;
    case ViewKind::Transliteration: return chkTransliterationOld;
    case ViewKind::Combined: return chkCombinedOld;
    }
    return chkDevanagariOld;
}

// The main window, unless it is being destroyed.

bool TChildForm::PaneHasText(const RichPane *p) { return p && p->hasText(); }

bool TChildForm::isTiled() const { return Panel3->isHidden(); }

ViewKind TChildForm::activeTabKind() const { return static_cast<ViewKind>(std::max(0, Page1->currentIndex())); }

// ---------------------------------------------------------------- handlers

void TChildForm::FormCreate()
{
    Page1->setCurrentWidget(TabDevanagari);
}

void TChildForm::setStatus(int index, const QString &text)
{
    if (host())
        host()->setStatus(index, text);
}

void TChildForm::showStatusCreated()
{
    setStatus(0, QStringLiteral("File: ") + windowTitle().trimmed());
    setStatus(1, QStringLiteral("ITRANS Line No. ") + QString::number(std::max(0, ItransMemo->topItem())) +
                     QStringLiteral(" / ") + QString::number(ItransMemo->itemCount()));
    setStatus(2, QString());
}

void TChildForm::FormActivate()
{
    if (host()) {
        host()->setConvertEnabled(true);
        // Insert Character follows the pane this document had the focus in.
        if (QWidget *active = focusWidget())
            host()->setInsertCharEnabled(active == ItransMemo);
        host()->setDocumentCaption(windowTitle());
    }
    showStatusCreated();
    setStatus(2, QStringLiteral("Converted Text Line No. ") + QString::number(SanskritMemo->currentItem() + 1) +
                     QStringLiteral(" / ") + QString::number(SanskritMemo->itemCount()));
}

bool TChildForm::FormKeyDown(int key)
{
    auto showTab = [this](QWidget *tab, RichPane *p) {
        changingTabByKey_ = true;
        Page1->setCurrentWidget(tab);
        changingTabByKey_ = false;
        p->setFocus();
    };
    switch (key) {
    case Qt::Key_F2: ConvertStart(this); return true;
    case Qt::Key_F4: ItransMemo->setFocus(); return true;
    case Qt::Key_F5: showTab(TabDevanagari, SanskritMemo); return true;
    case Qt::Key_F6: showTab(TabRomanized, RomanMemo); return true;
    case Qt::Key_F7: showTab(TabCombined, ComboMemo); return true;
    case Qt::Key_Escape:
        if (btnCancel->isEnabled())
            btnCancel->click();
        return true;
    default: return false;
    }
}

// The window's keys also when no shortcut took them (the shortcuts act only
// while the window system counts this window as active): the panes leave
// F2, F4 to F7 and Esc to the window.
void TChildForm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && FormKeyDown(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TChildForm::btnConvertClick() { ConvertStart(this); }

void TChildForm::btnCancelClick() { driver->chkStop = true; }

void TChildForm::chkAutoConvertClick()
{
    const bool on = chkAutoConvert->isChecked();
    if (on && !autoConnected_)
        connect(ItransMemo, &QTextEdit::textChanged, this, &TChildForm::ItransMemoChange);
    else if (!on && autoConnected_)
        disconnect(ItransMemo, &QTextEdit::textChanged, this, &TChildForm::ItransMemoChange);
    autoConnected_ = on;
    btnConvert->setEnabled(!on);
    if (host())
        host()->setConvertEnabled(!on);
    ItransMemo->setFocus();
}

void TChildForm::ItransMemoChange() { convertstartauto(this); }

void TChildForm::ItransMemoChanging()
{
    chkDevanagariOld = chkTransliterationOld = chkCombinedOld = true;
    driver->itransChanged();
}

void TChildForm::ItransMemoCaretMove()
{
    setStatus(1, QStringLiteral("ITRANS Line No. ") + QString::number(ItransMemo->currentItem() + 1) +
                     QStringLiteral(" / ") + QString::number(ItransMemo->itemCount()));
}

void TChildForm::OutputCaretMoved(ViewKind kind)
{
    RichPane *p = outputPane(kind);
    // (a pane a run fills out of sight: its caret is shown when it is)
    if (p->isHidden())
        return;
    setStatus(2, QStringLiteral("Converted Text Line No. ") + QString::number(p->currentItem() + 1) +
                     QStringLiteral(" / ") + QString::number(p->itemCount()));
}

void TChildForm::ItransMemoEnter()
{
    if (!host())
        return;
    host()->setInsertCharEnabled(true);
    // One text style: no character or paragraph formatting here.
    host()->setPaneFormatting(false);
    CurTextStyleChanged(ItransMemo, ItransMemo->currentStyle());
}

void TChildForm::OutputMemoEnter(RichPane *pane)
{
    if (!host())
        return;
    host()->setPaneFormatting(true);
    CurTextStyleChanged(pane, pane->currentStyle());
}

void TChildForm::ItransMemoExit()
{
    if (host())
        host()->setInsertCharEnabled(false);
}

bool TChildForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel3 && event->type() == QEvent::Resize)
        placeButtons();
    // Once the panes have their new places.
    if ((watched == Panel4 || watched == VertSplitter) && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &TChildForm::placeHeaderLabels, Qt::QueuedConnection);
    if (watched == ItransMemo) {
        if (event->type() == QEvent::FocusIn) {
            ItransMemoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            // Only another control of this document takes the ITRANS pane's
            // place: a click on the bars, a menu or another window leaves it
            // the pane the commands (Insert Character) act on.
            QWidget *next = QApplication::focusWidget();
            if (next && next != ItransMemo && isAncestorOf(next))
                ItransMemoExit();
        }
    } else if (event->type() == QEvent::FocusIn) {
        for (RichPane *p : {SanskritMemo, RomanMemo, ComboMemo}) {
            if (watched == p)
                OutputMemoEnter(p);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TChildForm::Page1Change(int index)
{
    if (index < 0)
        return;
    const auto kind = static_cast<ViewKind>(index);
    if (!changingTabByKey_ && host() && PaneHasText(ItransMemo) && outOfDate(kind)) {
        static const char *const what[3] = {"Do you wish to update the Devanagari text?",
                                            "Do you wish to update the Transliteration text?",
                                            "Do you wish to update the Combined Text?"};
        const QString text = QStringLiteral("The ITRANS Text has changed !\r") + QLatin1String(what[index]);
        if (host()->asker().ask(Asker::Kind::Question, text, Asker::Yes | Asker::No) == Asker::Yes) {
            ConvertStart(this);
            outOfDate(kind) = false;
        }
    }
    OutputCaretMoved(kind);
}

void TChildForm::CurTextStyleChanged(RichPane *pane, int style)
{
    // A run without Auto-Convert does not move the font boxes with the
    // output panes' carets.
    const bool runHidesOutputs = driver->ActiveViewThreads > 0 && !chkAutoConvert->isChecked();
    if (!host() || !pane->textStyles() || (pane != ItransMemo && runHidesOutputs))
        return;
    const kv::richtext::StyleSheet *sheet = pane->textStyles();
    const int n = std::clamp(style, 0, std::max(0, sheet->count() - 1));
    if (sheet->count() == 0)
        return;
    const kv::richtext::TextStyle &s = sheet->style(n);
    host()->showCaretFont(QString::fromStdString(s.fontName), s.size);
}
