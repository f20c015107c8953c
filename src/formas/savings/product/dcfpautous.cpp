/*
 * Shows and edits, in a modal dialog, the users who may lower the quota of one product. The
 * constructor only builds the widgets; load() has to succeed before the grid and the combo have
 * anything to offer. Adding and removing go to the AuthorisedUsersEdit member, after which
 * refresh() fills both widgets again from it, and met_guardar() asks it to save and turns the
 * outcome into a message.
 */
#include "dcfpautous.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Usuarios autorizados");
}

dcfpautous::dcfpautous(const QString& product, const QString& option, QWidget* parent)
    : frmformsimple(parent), m_edit(product.trimmed(), option) {
    setObjectName(QStringLiteral("dcfpautous"));
    setKeepsOwnCaption(true);
    setWindowTitle(kTitle + QStringLiteral(" del producto ") + product.trimmed());
    setModal(true);

    auto* heading = lbtetiquet::create(this, "lbtusuarios", "Usuarios que pueden disminuir la cuota del producto:");
    grdusuarios = new CursorGrid(this);
    grdusuarios->setObjectName(QStringLiteral("grdusuarios"));
    // The grid is for choosing a row only; text typed into a cell would not reach m_edit, which
    // holds the list.
    grdusuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* caption = lbtetiquet::create(this, "lbtusuario", "Usuario:");
    cmbusuario = new cmbingrsql(this);
    cmbusuario->setObjectName(QStringLiteral("cmbusuario"));
    cmbusuario->setMinimumWidth(260);
    caption->setBuddy(cmbusuario);
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default, so Enter could press one. Turning this off
        // keeps a key pressed in the combo from adding or saving.
        b->setAutoDefault(false);
        return b;
    };
    cmdagregar = button("cmdagregar", "Agregar");
    cmdeliminar = button("cmdeliminar", "Eliminar");
    cmdguardar = button("cmdguardar", "Guardar");
    cmdsalir = button("cmdsalir", "Salir");

    auto* pick = new QHBoxLayout;
    pick->addWidget(caption);
    pick->addWidget(cmbusuario, 1);
    pick->addWidget(cmdagregar);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdeliminar);
    buttons->addStretch(1);
    buttons->addWidget(cmdguardar);
    buttons->addWidget(cmdsalir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(grdusuarios, 1);
    layout->addLayout(pick);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(cmdagregar, &QPushButton::clicked, this, [this] { met_agregar(); });
    connect(cmdeliminar, &QPushButton::clicked, this, [this] { met_eliminar(); });
    connect(cmdguardar, &QPushButton::clicked, this, [this] { met_guardar(); });
    connect(cmdsalir, &QPushButton::clicked, this, [this] { close(); });
}

// On failure the user has already been told and the widgets stay unfilled, so the caller need only
// test the result.
bool dcfpautous::load() {
    if (!m_edit.load()) {
        Dialogs::current().message(QStringLiteral("No se pudieron leer los usuarios autorizados del producto."), kTitle,
                                   Dialogs::Icon::Stop);
        return false;
    }
    refresh();
    return true;
}

void dcfpautous::refresh() {
    // The rows live in a member because the grid is given their address and must find them there
    // for as long as it shows them.
    m_shown = m_edit.users();
    m_shown.first();
    grdusuarios->setSource(&m_shown);
    grdusuarios->setColumns({"codigo", "nombre"}, {"Código", "Nombre"}, {120, 320});
    grdusuarios->refresh();
    // Asked for again after each change so that the combo follows the edit. It shows cnomusuari
    // and gives ccodigousu as its value, the code met_agregar() passes on.
    cmbusuario->setRowSource(m_edit.candidates(), {"cnomusuari"}, "ccodigousu");
}

bool dcfpautous::met_agregar() {
    const Value user = cmbusuario->value();
    if (user.isNull()) return false;
    // The name is taken from the same combo entry as the code. If add() refuses, the grid and the
    // combo stay as they are.
    if (!m_edit.add(user.toString(), cmbusuario->columnValue("cnomusuari").toString())) return false;
    refresh();
    return true;
}

bool dcfpautous::met_eliminar() {
    const int r = grdusuarios->currentRow();
    // The row is -1 when none is current. The grid's row number is used directly as an index into
    // m_shown, so both must keep the same order.
    if (r < 0 || r >= m_shown.rowCount()) return false;
    if (!m_edit.remove(m_shown.value(r, 0).toString())) return false;
    refresh();
    return true;
}

bool dcfpautous::met_guardar() {
    QString why;
    // The dialog stays open after every outcome, success included. The reason text is used for
    // Failed alone, passed through sqlErrorMessage() first.
    switch (m_edit.save(&why)) {
    case AuthorisedUsersEdit::Saved::Done:
        Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente."), kTitle, Dialogs::Icon::Information);
        return true;
    case AuthorisedUsersEdit::Saved::NoRight:
        Dialogs::current().message(AuthorisedUsersEdit::refusalText(), QStringLiteral("Mensaje de Derechos de Usuario"),
                                   Dialogs::Icon::Stop);
        return false;
    case AuthorisedUsersEdit::Saved::Failed:
        Dialogs::current().message(QStringLiteral("No se pudieron guardar los usuarios autorizados.\n") + sqlErrorMessage(why),
                                   kTitle, Dialogs::Icon::Stop);
        return false;
    }
    return false;
}
