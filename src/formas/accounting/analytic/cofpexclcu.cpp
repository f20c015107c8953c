/*
 * Shows the accounts between two codes as a check list and hands the marked ones back to the
 * screen that opened it. The constructor fills the list from the database. Accepting passes the
 * positions to the caller and then asks it to turn them into codes, while cancelling leaves the
 * caller untouched.
 */
#include "cofpexclcu.h"

#include "AccountExclusion.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

cofpexclcu::cofpexclcu(QWidget* parent, const QString& first, const QString& last, ExclusionCaller& caller)
    : frmformsimple(parent), m_caller(caller) {
    setObjectName(QStringLiteral("cofpexclcu"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Cuentas contables a excluir"));
    auto* title = new QLabel(QStringLiteral("Marque las cuentas que no se emitirán en el reporte:"), this);
    lstcuentas = new QListWidget(this);
    lstcuentas->setObjectName(QStringLiteral("lstcuentas"));
    lstcuentas->setMinimumSize(420, 260);
    // An empty optional means the query failed: the user is told and the dialog opens with an
    // empty list. A range without accounts is no failure and shows no message.
    if (const auto list = analyticledger::exclusionList(*globals().vpbn_conexionqx, first, last)) {
        for (int i = 0; i < list->rowCount(); ++i) {
            auto* item = new QListWidgetItem(list->value(i, 0).toString().trimmed() + QStringLiteral("  ")
                                                 + list->value(i, 1).toString().trimmed(),
                                             lstcuentas);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } else {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar el rango de cuentas seleccionado."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    }
    if (lstcuentas->count() > 0) lstcuentas->setCurrentRow(0);
    auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdaceptar"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdcancelar"));
    connect(ok, &QPushButton::clicked, this, &cofpexclcu::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lstcuentas);
    layout->addLayout(buttons);
    setTabOrder(lstcuentas, ok);
    setTabOrder(ok, cancel);
    lstcuentas->setFocus();
}

QString cofpexclcu::markedPositions() const {
    QStringList positions;
    // Positions are rows counted from 1, so marking the second and fourth items gives "2,4". The
    // items must therefore stay in the order of the query, without sorting or filtering.
    for (int i = 0; i < lstcuentas->count(); ++i)
        if (lstcuentas->item(i)->checkState() == Qt::Checked) positions << QString::number(i + 1);
    return positions.join(u',');
}

void cofpexclcu::confirm() {
    // The positions go first, because met_guardarcuentas takes no argument and works from what the
    // caller has stored.
    m_caller.setElemSelected(markedPositions());
    m_caller.met_guardarcuentas();
    accept();
}
