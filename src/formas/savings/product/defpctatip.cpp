/*
 * Configures the account screen for the movement types and keeps the account box and its
 * description in step. movementTypes builds the specification for the base constructor, after
 * which the lookup and the box's validation are wired. The account is checked through
 * postingAccount at three moments: when a row is shown, when the box is left and when the record
 * is saved. Those checks read the box itself, while the required-field check of the save goes
 * through fields().
 */
#include "defpctatip.h"

#include "clases/ScreenHost.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Dialogs.h"

#include <QPushButton>

namespace {

using L = LedgerAccountScreen;

CatalogueSpec movementTypes() {
    CatalogueSpec s;
    s.screen = QStringLiteral("defpctatip");
    s.table = QStringLiteral("detipmovim");
    s.keyColumn = QStringLiteral("ccodmovimi");
    s.keyWidth = 4;
    s.fields = {L::textField("txtcodigo", "Código Tipo Mov.:", 4, "ccodmovimi"),
                L::textField("txtnombre", "Nombre del Mov.:", 30, "cnombretip"),
                L::textField("txtdescripci", "Desc. del Movimiento:", 30, "cdescripci"),
                L::accountField("txtcuenta", "Cuenta Contable:", "ccuentacon", "Command1", false), L::descriptionField()};
    s.columns = {QStringLiteral("ccodmovimi"), QStringLiteral("cnombretip"), QStringLiteral("cdescripci"),
                 QStringLiteral("coperadora"), QStringLiteral("cutilconse"), QStringLiteral("nnumconsec"),
                 QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi"), QStringLiteral("cnombusuar"),
                 QStringLiteral("cnumeconse"), QStringLiteral("ccuentacon")};
    // Narrower than columns above: coperadora, nnumconsec and the rest are read with the row but
    // stay out of the update.
    s.updateColumns = {QStringLiteral("ccodmovimi"), QStringLiteral("cnombretip"), QStringLiteral("cdescripci"),
                       QStringLiteral("ccuentacon")};
    s.descritabla = QStringLiteral("Tipos de Movimientos");
    s.search.prp_nombtabla = QStringLiteral("detipmovim");
    // The comma lists here run in parallel and agree with prp_columnas = 2: ccodmovimi goes with
    // the first heading and width 195, cnombretip with the second and 300. A column added to one
    // list has to be added to all of them.
    s.search.prp_tiposbusq = QStringLiteral("ccodmovimi,cnombretip");
    s.search.prp_encabezados = QStringLiteral("Cód. Tipo de Movimiento,Descripción");
    s.search.prp_anchos = QStringLiteral("195,300");
    s.search.prp_columnas = 2;
    s.search.prp_campollave = QStringLiteral("ccodmovimi");
    s.search.prp_titbusqueda = QStringLiteral("Busqueda de los Tipos de Movimientos");
    return s;
}

}  // namespace

defpctatip::defpctatip(QWidget* parent)
    : LedgerAccountScreen(movementTypes(), {QStringLiteral("txtcuenta")}, QStringLiteral("defpctatip001"), parent) {
    // The name shows twenty characters; the box holds the whole name, which the save
    // writes back.
    if (auto* name = control<txttexcarc>(QStringLiteral("txtnombre"))) name->setFixedWidth(FieldPanel::widthFor(name, 21));
    if (auto* search = qobject_cast<botonbuscacuenta*>(lookup(QStringLiteral("Command1")))) {
        search->filtro_cuenta = QStringLiteral("cauxiliarc = 'S'");
        search->objeto_descripcion = descriptionBox();
    }
    // The result is true even for an unknown account, so this check does not hold the user in the
    // box; refusing the account is left to met_validsalvar.
    accountBox(QStringLiteral("txtcuenta"))->setValid([this] {
        leaveAccount();
        return true;
    });
}

// An unknown account only empties the description here, so that moving through the rows does not
// open the lookup as leaveAccount does.
void defpctatip::showDescription() {
    const std::optional<QString> d = postingAccount(accountBox(QStringLiteral("txtcuenta"))->value());
    descriptionBox()->setValue(d.value_or(QString()));
}

void defpctatip::met_actuobjssql() {
    // The base refresh goes first because showDescription reads the account from the box.
    CatalogueScreen::met_actuobjssql();
    showDescription();
}

void defpctatip::leaveAccount() {
    const std::optional<QString> d = postingAccount(accountBox(QStringLiteral("txtcuenta"))->value());
    // The test is on the optional, not on its text: an account whose description is empty still
    // counts as found.
    if (d) {
        descriptionBox()->setValue(*d);
        return;
    }
    if (auto* search = qobject_cast<botonbuscacuenta*>(lookup(QStringLiteral("Command1")))) search->buscar();
}

bool defpctatip::met_validsalvar() {
    // Both rules run on every save, so an empty account shows both messages.
    bool ok = true;
    for (const char* column : {"ccodmovimi", "cnombretip", "cdescripci", "ccuentacon"}) {
        // Blanks alone count as empty. The loop stops at the first such field, so several missing
        // fields give one message.
        if (fields()->value(QString::fromLatin1(column)).toString().trimmed().isEmpty()) {
            Dialogs::current().message(
                QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"),
                QStringLiteral("Falta Información"), Dialogs::Icon::Information);
            ok = false;
            break;
        }
    }
    if (!postingAccount(accountBox(QStringLiteral("txtcuenta"))->value())) {
        Dialogs::current().message(QStringLiteral("Existe alguna Cuenta Contable Incorrecta"), QStringLiteral("Validando..."),
                                   Dialogs::Icon::Information);
        ok = false;
    }
    return ok;
}

void defpctatip::onPrint() { ScreenHost::instance().openOrSay(QStringLiteral("defrtipmov"), {}, this); }
