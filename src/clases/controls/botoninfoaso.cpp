/*
 * Looks up the member whose id is in a linked box and shows the id and name in a message.
 * showMember() checks in order the box, the id, the connection, the table, the query and the row;
 * the first check that fails returns false, and the first three do so without a message.
 */
#include "botoninfoaso.h"

#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QLineEdit>

botoninfoaso::botoninfoaso(QWidget* parent) : QPushButton(parent) {
    setText(QStringLiteral("..."));
    setToolTip(QStringLiteral("Información del ") + globals().vpbc_asociado.trimmed());
    connect(this, &QAbstractButton::clicked, this, [this] { showMember(); });
}

bool botoninfoaso::showMember() {
    if (!m_box) return false;
    const QString id = m_box->text().trimmed();
    if (id.isEmpty()) return false;
    const QString word = globals().vpbc_asociado.trimmed();
    const QString title = QStringLiteral("Información del ") + word;
    Connection* conn = dbOrNull();
    if (!conn) return false;
    // Tested before the query, so that a database without this table gives a plain notice instead
    // of an SQL error.
    if (!conn->tableExists(QStringLiteral("asmaestras"))) {
        Dialogs::current().message(QStringLiteral("No está disponible la información de los ")
                                       + globals().vpbc_asociados.trimmed(),
                                   title, Dialogs::Icon::Exclamation);
        return false;
    }
    Cursor member;
    // A result other than 1 is handled as a failed query; an unknown id is a separate case, seen
    // below as an empty cursor.
    if (sqlejec(conn, QStringLiteral("SELECT cidasociad, cnombreaso FROM asmaestras WHERE cidasociad = ?"),
                {id}, &member) != 1) {
        prc_menerrorsql();
        return false;
    }
    if (member.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existe el ") + word + QStringLiteral(" ") + id, title,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    Dialogs::current().message(QStringLiteral("Código: %1\nNombre: %2")
                                   .arg(member.value(QStringLiteral("cidasociad")).toString(),
                                        member.value(QStringLiteral("cnombreaso")).toString().trimmed()),
                               title, Dialogs::Icon::Information);
    return true;
}
