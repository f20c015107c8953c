/*
 * Shows a holder's available and assigned items in two lists and lets a user with the right change
 * them. The screen sets the callbacks after construction and then calls reload; an unset holder
 * counts as no holder. pressModify and pressSave both pass through allowed(), and setEditing is
 * the one place where m_editing, the buttons and the picker change together. Stored rows change in
 * pressSave alone, through AssignmentStore.
 */
#include "AssignmentPage.h"

#include "clases/controls/TwoListPicker.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cashdesk {

namespace {
const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kCancelTip = QStringLiteral("Cancelar Cambios");
}  // namespace

AssignmentPage::AssignmentPage(AssignmentSpec spec, PageTexts texts, QWidget* parent)
    : QWidget(parent), m_spec(std::move(spec)), m_texts(std::move(texts)) {
    m_picker = new TwoListPicker(this);
    m_picker->setCaptions(m_texts.available, m_texts.assigned);
    m_modify = new QPushButton(QStringLiteral("Modificar"), this);
    m_modify->setObjectName(m_texts.modifyName);
    m_modify->setAutoDefault(false);
    m_save = new QPushButton(QStringLiteral("Guardar"), this);
    m_save->setObjectName(m_texts.saveName);
    m_save->setAutoDefault(false);
    m_save->setToolTip(m_texts.saveTip);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_modify);
    buttons->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addLayout(buttons);
    setTabOrder(m_picker->assignedList(), m_modify);
    setTabOrder(m_modify, m_save);
    connect(m_modify, &QPushButton::clicked, this, &AssignmentPage::pressModify);
    connect(m_save, &QPushButton::clicked, this, &AssignmentPage::pressSave);
    // Gives the buttons their first texts and states; m_editing is false already, so no signal is
    // emitted.
    setEditing(false);
}

// The picker is refilled whatever happens: the store clears both lists before it reads, so a
// failed load, like a missing holder, shows empty lists and not those of the previous holder.
bool AssignmentPage::reload() {
    QList<AssignmentItem> available, assigned;
    const QString code = holder ? holder() : QString();
    bool ok = true;
    if (!code.isEmpty()) {
        AssignmentStore store(db());
        ok = store.load(m_spec, code, &available, &assigned);
        if (!ok) errorlog::recordLast(screen);
    }
    QList<TwoListPicker::Item> left, right;
    for (const AssignmentItem& i : available) left << TwoListPicker::Item{i.code, i.description};
    for (const AssignmentItem& i : assigned) right << TwoListPicker::Item{i.code, i.description};
    m_picker->setItems(left, right);
    return ok;
}

void AssignmentPage::setEditing(bool editing) {
    const bool changed = editing != m_editing;
    m_editing = editing;
    m_picker->setEditing(editing);
    m_save->setEnabled(editing);
    m_modify->setText(editing ? QStringLiteral("Cancelar") : QStringLiteral("Modificar"));
    m_modify->setToolTip(editing ? kCancelTip : m_texts.modifyTip);
    // Emitted on a real change only, and last, so a listener finds the page already in its new
    // state.
    if (changed) emit editingChanged(editing);
}

// Without an option callback the rights of the application's current option are asked. The lambda
// handles the refusal: message first, then the audit entry.
bool AssignmentPage::allowed() {
    const QString opt = option ? option() : globals().vpbc_codiopcion;
    return mayUseOption(Dialogs::current(), globals().vpbc_codusuario, opt, rights::kModify, [&] {
        Dialogs::current().message(QStringLiteral("Usted no está autorizado para modificar registros"), kTitle,
                                   Dialogs::Icon::Information);
        logRightDenied(screen, rights::kModify);
    });
}

void AssignmentPage::pressModify() {
    if (!allowed()) return;
    if (mayEdit && !mayEdit()) return;
    if ((holder ? holder() : QString()).isEmpty()) return;
    // Leaving the edit reloads the stored lists, which discards the moves made in the picker.
    if (m_editing) reload();
    setEditing(!m_editing);
}

void AssignmentPage::pressSave() {
    // The right is asked again here, not just when the edit began.
    if (!m_editing || !allowed()) return;
    const QString code = holder ? holder() : QString();
    if (code.isEmpty()) return;
    AssignmentStore store(db());
    // On failure the page stays in editing with the user's lists untouched, so the save can be
    // tried again.
    if (!store.save(m_spec, code, m_picker->assignedCodes(), screen, recheck)) {
        Dialogs::current().message(store.error(), kTitle, Dialogs::Icon::Stop);
        return;
    }
    reload();
    setEditing(false);
}

}  // namespace cashdesk
