// The Options commands: the options dialog the start-up gave the main
// window, and what its OK and its reset change here.
#include "Main.hpp"

using kv::main::FontGroupState;
using kv::main::FontSpec;

void TKaveltorForm::Options1Click()
{
    if (!deps_.optionsDialog)
        return;
    OptionsHost host;
    host.settings = deps_.store;
    host.asker = deps_.asker;
    host.parent = this;
    host.ribbonMode = RibbonMode;
    host.apply = [this](const OptionsChoice &choice) {
        UseLdCode = choice.conversion.UseLdCode;
        UseKshCode = choice.conversion.UseKshCode;
        UseHalantaYa = choice.conversion.UseHalantaYa;
        // As the ribbon's Toolbar Style group switches; nothing when the
        // system in force was chosen.
        setToolbarChoice(choice.toolbarChoice);
    };
    host.resetFont = [this](int group, const QString &family, int size) {
        if (group < 0 || group >= FontGroups.size())
            return;
        // The group's text style changes; its checked menu item stays.
        FontGroupState state = FontGroups[group];
        state.font = FontSpec{family, size};
        applyFontGroup(group, state);
    };
    deps_.optionsDialog(host);
}
