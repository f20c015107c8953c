/*
 * Keeps a product list in step with an all-or-one option group and reports the user's choices as
 * signals. The constructor leaves the list empty, so load has to run before a single product can
 * be chosen.
 */
#include "ProductChoice.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

ProductChoice::ProductChoice(QWidget* parent, const QString& all, const QString& one)
    : QObject(parent), m_group(new optiongroupqx(parent, Qt::Vertical)), m_list(new cmbingrsql(parent)) {
    m_group->setObjectName(QStringLiteral("opgdeducc"));
    m_list->setObjectName(QStringLiteral("cmbdeducc"));
    m_group->addOption(all);
    m_group->addOption(one);
    m_group->setValue(1);
    // Called once by hand so that the list starts disabled, matching option 1.
    applyState();
    connect(m_group, &optiongroupqx::userChanged, this, [this] {
        // The list must be enabled first, because a disabled widget does not take the focus.
        applyState();
        if (m_group->value() == 2) {
            m_list->setFocus();
            emit oneChosen();
        } else {
            emit allChosen();
        }
    });
    connect(m_list, &cmbingrsql::userChanged, this, &ProductChoice::productChosen);
}

bool ProductChoice::load(Connection& c, const QString& title) {
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT ccoddeducc, cdesdeducc FROM decdeducci ORDER BY ccoddeducc"), {}, &rows)) {
        Dialogs::current().message(sqlErrorMessage(c), title, Dialogs::Icon::Stop);
        return false;
    }
    // Cleared only after a successful read, so a failed reload keeps the former entries.
    m_list->clearItems();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed();
        m_list->addBoundItem(code + QStringLiteral("  ") + rows.value(r, 1).toString().trimmed(), code);
    }
    if (m_list->count() > 0) m_list->setCurrentIndex(0);
    return true;
}

int ProductChoice::value() const { return m_group->value(); }

QString ProductChoice::product() const {
    // The list keeps its entry while "all" is chosen, so the group is tested too; an empty list
    // has no current index.
    return m_group->value() == 2 && m_list->currentIndex() >= 0 ? m_list->value().toString().trimmed() : QString();
}

void ProductChoice::applyState() { m_list->setEnabled(m_group->value() == 2); }
