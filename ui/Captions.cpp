#include "ui/Captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "platform/QtText.h"

namespace qk7 {

namespace {

void ShowCaption(QObject* control, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        // One-line texts are sized to their text.
        if (!label->wordWrap()) label->adjustSize();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    }
}

} // namespace

void Captions::bind(QObject* control, TextSlot slot) {
    bind(control, [slot](const TextTable& texts) { return texts[slot]; });
}

void Captions::bind(QObject* control, Compose compose) {
    bindings_.push_back(
        {std::move(compose), [control](const QString& text) { ShowCaption(control, text); }});
}

void Captions::bind(TextSlot slot, Show show) {
    bindings_.push_back({[slot](const TextTable& texts) { return texts[slot]; }, std::move(show)});
}

void Captions::apply(const TextTable& texts) const {
    for (const Binding& binding : bindings_)
        binding.show(ToQString(binding.compose(texts)));
}

} // namespace qk7
