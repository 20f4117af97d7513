// The main window as the document windows' host: its services, the status
// bar and caption, and the command state that follows the documents.
#include "Main.hpp"

#include "CommandNames.hpp"
#include "HelpSeam.hpp"
#include "StyleLogic.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using kv::main::checkedFontPlace;
using kv::main::fontMenus;
using kv::main::OtherFontPlace;
using kv::main::readBackgroundColours;

// Maps the pane to one of the four folder strings, in the order ITRANS, Devanagari,
// transliteration, combined, so the pane's value must be 0 to 3. The pointer lets the caller
// change that folder in place.
QString *TKaveltorForm::saveFolder(Pane pane)
{
    QString *const folders[4] = {&ItransDirectory, &DevanagariDirectory, &TransliterationDirectory,
                                 &CombinedDirectory};
    return folders[std::size_t(pane)];
}

kv::conversion::ConversionOptions TKaveltorForm::conversionOptions() const
{
    // The three code flags as they stand now, in the order ld, ksh, halanta ya.
    return {UseLdCode, UseKshCode, UseHalantaYa};
}

void TKaveltorForm::setStatus(int panel, const QString &text)
{
    // A panel number that yields no label is skipped.
    if (QLabel *label = statusPanel(panel))
        label->setText(text);
}

void TKaveltorForm::setDocumentCaption(const QString &caption) { ribbon_->setCaption(caption); }

void TKaveltorForm::setConvertEnabled(bool enabled) { setEnabledIfWired(command(QLatin1String(cmd::btConvert)), enabled); }

void TKaveltorForm::setInsertCharEnabled(bool enabled)
{
    for (const char *name : {cmd::btInsertChar, cmd::rbtInsertChar})
        setEnabledIfWired(command(QLatin1String(name)), enabled);
}

// A run without Auto-Convert keeps the user from the bars until it ends.
void TKaveltorForm::conversionRunning(bool running)
{
    // Kept so setPaneFormatting can combine it with its own flag.
    running_ = running;
    for (const char *name : {partName::editbar, partName::mainbar}) {
        if (QToolBar *bar = toolbar(QLatin1String(name)))
            bar->setEnabled(!running && !RibbonMode);
    }
    // The formatting bar depends on the running state too, so the last formatting choice is
    // applied again under the new state.
    setPaneFormatting(paneFormatting_);
    ribbon_->setEnabled(!running);
}

void TKaveltorForm::setPaneFormatting(bool enabled)
{
    // Stored so a later conversionRunning can apply it again.
    paneFormatting_ = enabled;
    if (QToolBar *bar = toolbar(QLatin1String(partName::formatbar)))
        bar->setEnabled(enabled && !running_ && !RibbonMode);
    // A group's controls keep their own states: they come back as they were.
    for (const char *name : {partName::rtbFont, partName::rtbParagraph}) {
        if (auto *group = findChild<RibbonGroup *>(QLatin1String(name))) {
            group->setEnabled(enabled);
            // A disabled group also hides its option button.
            if (group->optionButton())
                group->optionButton()->setVisible(enabled);
        }
    }
}

void TKaveltorForm::noDocumentLeft()
{
    // Passing true turns off the document commands even while the last window may still exist.
    updateChildControls(true);
    // Panels 0, 1 and 2 are cleared.
    for (int k = 0; k < 3; ++k)
        setStatus(k, QString());
    ribbon_->setCaption(QString());
}

void TKaveltorForm::showActionState(const QString &actionName, bool enabled, bool checked)
{
    // Several actions, such as a menu item and a ribbon button, can share one name. Each of them
    // takes the enabled state, but only the checkable ones take the checked state.
    for (QAction *a : actionCommands_.values(actionName)) {
        setEnabledIfWired(a, enabled);
        if (a->isCheckable())
            a->setChecked(checked);
    }
    if (actionName == QLatin1String(docaction::rvActionParagraph1)) {
        // This button stays off without a documents module, even when the action is enabled.
        if (auto *options = findChild<QAbstractButton *>(QStringLiteral("rtbParagraphOptions")))
            options->setEnabled(enabled && deps_.documents);
    }
}

quint32 TKaveltorForm::backgroundColour(Pane pane) const
{
    // The colours are read from the settings on every call.
    return readBackgroundColours(SettingsRegistry())[std::size_t(pane)];
}

void TKaveltorForm::fillFontSubmenu(QMenu *target, int group)
{
    target->clear();
    // clear() removes the actions but not the radio group left from the last fill, so that group
    // is deleted here to keep groups from piling up.
    qDeleteAll(target->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
    QMenu *source = menu(fontMenus()[group].submenu);
    if (!source)
        return;
    const QList<QAction *> items = source->actions();
    const int checked = checkedFontPlace(group, FontGroups[group].font);
    auto *radio = new QActionGroup(target);
    // Fills at most OtherFontPlace + 1 items, and fewer if the source menu is shorter.
    for (int place = 0; place <= OtherFontPlace && place < items.size(); ++place) {
        QAction *item = target->addAction(items[place]->text());
        item->setCheckable(true);
        item->setChecked(place == checked);
        radio->addAction(item);
        // Each copy triggers its source item, so the source's own handler does the work. The
        // connection ends with the source item.
        connect(item, &QAction::triggered, items[place], [source = items[place]] { source->trigger(); });
    }
}

void TKaveltorForm::showHelpContext(int context)
{
    if (deps_.help)
        deps_.help->showHelpContext(context);
}
