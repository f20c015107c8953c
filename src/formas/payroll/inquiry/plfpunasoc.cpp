/*
 * A modal dialog that returns the id of one member to its caller. The id is typed or found through
 * the search window, and both ways end in validateId(), which alone sets idasociado to a real id,
 * after finding it in asmaestras. Callers use pick(), which runs the dialog and returns that
 * field; a single space means no member.
 */
#include "plfpunasoc.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

plfpunasoc::plfpunasoc(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("plfpunasoc"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowTitle(QStringLiteral("Elija el Asociado que desea consultar en la Planilla Historica"));
    txtCodigoAS = new txttexcarc(this);
    txtCodigoAS->setObjectName(QStringLiteral("txtCodigoAS"));
    txtCodigoAS->setMaxLength(20);
    txtNombreAsoc = new txttexcarc(this);
    txtNombreAsoc->setObjectName(QStringLiteral("txtNombreAsoc"));
    txtNombreAsoc->setReadOnly(true);
    txtNombreAsoc->setFocusPolicy(Qt::NoFocus);
    txtNombreAsoc->setMinimumWidth(320);
    cmdbusqueda1 = pictureButton(this, QStringLiteral("cmdbusqueda1"), QStyle::SP_FileDialogContentsView, QString());
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    exit->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));

    auto* row = new QHBoxLayout;
    row->addWidget(txtCodigoAS);
    row->addWidget(cmdbusqueda1);
    row->addWidget(txtNombreAsoc, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setTabOrder(txtCodigoAS, cmdbusqueda1);
    setTabOrder(cmdbusqueda1, exit);

    connect(txtCodigoAS, &QLineEdit::editingFinished, this, [this] {
        // Only a typed change is checked; passing through the box with an unchanged id costs no
        // query.
        if (txtCodigoAS->isModified()) validateId();
        txtCodigoAS->setModified(false);
    });
    connect(cmdbusqueda1, &QPushButton::clicked, this, &plfpunasoc::search);
    // Leaving is the way to confirm: there is no separate accept button, and the id last validated
    // is the result.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    txtCodigoAS->setFocus();
}

// Checks the id in the box and keeps it only if a member has it. A blank id is no error: it just
// clears the choice without a message.
void plfpunasoc::validateId() {
    txtNombreAsoc->setValue(QString());
    // Reset before the checks, so that a valid id followed by a wrong one returns no member
    // instead of the earlier one.
    idasociado = QStringLiteral(" ");
    const QString id = txtCodigoAS->value().trimmed();
    if (id.isEmpty()) return;
    Cursor curAsociad;
    if (db().exec(QStringLiteral("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {id}, &curAsociad) &&
        !curAsociad.isEmpty()) {
        idasociado = id;
        txtNombreAsoc->setValue(curAsociad.value(0, 0).toString().trimmed());
        return;
    }
    Dialogs::current().message(QStringLiteral("EL CODIGO DEL ") + globals().vpbc_asociado.trimmed() +
                                   QStringLiteral(" NO EXISTE !!!\nPOR FAVOR VERIFIQUELO."),
                               QStringLiteral("Mensaje:"), Dialogs::Icon::Exclamation);
}

void plfpunasoc::search() {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("ASMaestras");
    s.prp_campollave = QStringLiteral("cIdAsociad");
    s.prp_columnas = 4;
    s.prp_encabezados = QStringLiteral("Identif.,Cedula,Nombre,Apodo");
    // In the order of the headings and search fields; the name comes third here, hence the 270 in
    // third place.
    s.prp_anchos = QStringLiteral("85,85,270,75");
    s.prp_tiposbusq = QStringLiteral("cIdAsociad,cCedulAsoc,cNombreAso,cConocComo");
    s.prp_titbusqueda = QStringLiteral("Busqueda de ") + globals().vpbc_asociados.trimmed();
    if (s.show() != 1) return;
    txtCodigoAS->setValue(s.prp_valorllave.toString().trimmed());
    txtCodigoAS->setFocus();
    // Called directly because a value set by code is not a typed edit; the id chosen goes through
    // the same check as a typed one.
    validateId();
}

// The dialog lives on the stack and its id is returned by value, so nothing is left for the caller
// to delete.
QString plfpunasoc::pick(QWidget* parent) {
    plfpunasoc picker(parent);
    if (!picker.start()) return QStringLiteral(" ");
    // The result code is not looked at: however the dialog is closed, idasociado alone tells
    // whether a member was chosen.
    picker.exec();
    return picker.idasociado;
}
