/*
 * Shows and edits the rows of asvehiasoc on a form built from a table of fields. The group holds
 * the table's columns, order and filter. Its current row is copied to the controls, and on saving
 * the controls are checked and turned into column values. A search runs a new query in the group,
 * while printing runs its own query into a separate cursor. The model year's spin box is set apart
 * from the other fields at each step, because clearing the form must not lose the year shown.
 */
#include "asfpvehias.h"

#include "clases/controls/FocusVeto.h"
#include "clases/controls/MemoFilter.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "core/Text.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"
#include "services/Runners.h"

#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

const QString kValidating = QStringLiteral("Validando");
const QString kValidationError = QStringLiteral("Error de Validación");
constexpr int kFirstYear = 1990;
// One limit for three places: the field's length, the filter on the memo and the cut made in
// values(). Changing it here keeps them equal.
constexpr int kCharacteristics = 120;

std::vector<Field> vehicleFields() {
    // Captions are decoded as UTF-8 because they carry accents; names, masks and columns are plain
    // ASCII, so Latin-1 is enough. For the spin box the mask gives the range.
    auto f = [](const char* name, const char* caption, FieldKind kind, int length, const char* column, const char* mask = "") {
        return Field{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, QString::fromLatin1(mask),
                     QString::fromLatin1(column)};
    };
    return {
        f("txtcnumeplaca", "Placa del Vehículo:", FieldKind::Upper, 20, "cnumeplaca"),
        f("txtcmarcavehi", "Marca del Vehículo:", FieldKind::Text, 20, "cmarcavehi"),
        f("spncmodeloveh", "Modelo del Vehículo:", FieldKind::Spin, 0, "cmodeloveh", "1850:3000"),
        f("txtcnumseriev", "Serie del Vehículo:", FieldKind::Text, 30, "cnumseriev"),
        f("txtctipovehic", "Tipo del Vehículo:", FieldKind::Text, 20, "ctipovehic"),
        f("edtccaracvehi", "Caract. del Vehículo:", FieldKind::Memo, kCharacteristics, "ccaracvehi"),
    };
}

QString trimmed(const Value& v) { return v.toString().trimmed(); }

}  // namespace

asfpvehias::asfpvehias(QWidget* parent) : MemberRowScreen(parent) {
    setObjectName(QStringLiteral("asfpvehias"));
    setWindowTitle(QStringLiteral("Vehículos del Asociado"));
    setStaysOnTop(true);
    build(vehicleFields());
    // Set after build(), which creates the control. This is the year a first new row starts from,
    // since later clearings put back the year shown.
    control<QSpinBox>("spncmodeloveh")->setValue(kFirstYear);
    keepMemoText(control<QPlainTextEdit>("edtccaracvehi"), [](const QString& t) { return t.left(kCharacteristics); });
    memberBox()->setValid([this] { return leaveMember(); });

    // The order of entry: the member before the plate, the plate before the brand.
    auto* member = memberBox();
    // The plate box refuses the focus while the member is blank and names the member box as the
    // control concerned. The text is composed at the moment of refusal, so it uses the value
    // vpbc_asociado has then.
    installFocusVeto(control<QWidget>("txtcnumeplaca"), [member]() -> std::optional<FocusRefusal> {
        if (!member->value().trimmed().isEmpty()) return std::nullopt;
        return FocusRefusal{member, QStringLiteral("La Codigo del ") + globals().vpbc_asociado.trimmed()
                                        + QStringLiteral(" no puede quedar vacío"),
                            kValidationError, Dialogs::Icon::Information};
    });
    auto* plate = control<txttexcarc>("txtcnumeplaca");
    // The same rule one step further on: a plate made only of blanks counts as empty. In a
    // modification the plate is already filled, so the focus can go straight to the brand.
    installFocusVeto(control<QWidget>("txtcmarcavehi"), [plate]() -> std::optional<FocusRefusal> {
        if (!plate->value().trimmed().isEmpty()) return std::nullopt;
        return FocusRefusal{plate, QStringLiteral("El número de Placa no puede quedar vacía"), kValidationError,
                            Dialogs::Icon::Information};
    });
}

// A working date in 2024 gives 2025. An invalid date falls back on the computer's own date, so
// there is a limit in either case.
int asfpvehias::latestModelYear(const QDate& workingDate) {
    return (workingDate.isValid() ? workingDate : QDate::currentDate()).year() + 1;
}

// Only a definite "not found" holds the user here: the box is cleared and the member search opens.
// A blank code passes, as met_validsalvar refuses it later, and so does a lookup that gave no
// answer, so that a failed read is not taken for a wrong code.
bool asfpvehias::leaveMember() {
    if (memberBox()->value().trimmed().isEmpty()) return true;
    const std::optional<bool> found = showMemberName();
    if (!found || *found) return true;
    memberBox()->clear();
    openMemberSearch();
    return false;
}

// ---------------------------------------------------------------------------- the group

void asfpvehias::met_ejeciniciar() {
    grp()->propnombretabla = QStringLiteral("asvehiasoc");
    grp()->propdescritabla = QStringLiteral("Vehículo del asociado");
    // onSearch builds its SELECT from this same list, so a new column belongs here, in
    // vehicleFields() and in values().
    grp()->propcampostabla = {QStringLiteral("cidasociad"), QStringLiteral("cnumeplaca"), QStringLiteral("cmarcavehi"),
                              QStringLiteral("cmodeloveh"), QStringLiteral("cnumseriev"), QStringLiteral("ctipovehic"),
                              QStringLiteral("ccaracvehi")};
    grp()->prop_ordentabla = {QStringLiteral("cidasociad"), QStringLiteral("cnumeplaca")};
    grp()->vpbc_filtrdatos = memberFilter();
}

void asfpvehias::met_inibarmante() { grp()->vpbc_filtrdatos = memberFilter(); }

void asfpvehias::met_actuobjssql() {
    const Cursor& row = grp()->row();
    auto* year = control<QSpinBox>("spncmodeloveh");
    // Taken before read() and clear() can change the spin box. With no row to show, a year of 2015
    // on the screen stays 2015.
    const int shownYear = year->value();
    m_form.read(row);
    if (row.eof()) {
        m_form.clear();
        year->setValue(shownYear);
    } else {
        // The text is trimmed before conversion. Text that is not a number converts to 0, which
        // the spin box raises to its minimum, 1850.
        year->setValue(int(trimmed(row.value(QStringLiteral("cmodeloveh"))).toInt()));
    }
    const std::optional<bool> found = showMemberName();
    if (found && !*found) clearMemberName();
    enableRowButtons();
}

void asfpvehias::met_desactvobjs() {
    m_form.setAllEnabled(false);
    memberSearchButton()->setEnabled(false);
}

void asfpvehias::met_actuobjsinc() {
    auto* year = control<QSpinBox>("spncmodeloveh");
    // A new row starts from the year last shown: after viewing a 2018 vehicle, it proposes 2018.
    const int shownYear = year->value();
    m_form.clear();
    year->setValue(shownYear);
    m_form.setAllEnabled(true);
    startNewRow();
}

void asfpvehias::met_actuobjsmod() {
    // The member and the plate are left out because they are the row's key.
    for (const char* n : {"txtcmarcavehi", "spncmodeloveh", "txtcnumseriev", "txtctipovehic", "edtccaracvehi"})
        m_form.setFieldEnabled(QString::fromLatin1(n), true);
    setFocusTo(control<QWidget>("txtcmarcavehi"));
}

// The checks stop at the first failure. They repeat what the focus rules ask, because those act
// only when the plate or the brand box is entered.
bool asfpvehias::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    if (trimmed(m_form.value(QStringLiteral("cidasociad"))).isEmpty()) {
        d.message(QStringLiteral("El código no puede quedar vacío o la información es incorrecta. ") + QStringLiteral("Favor verificar"),
                  kValidating, Dialogs::Icon::Information);
        return false;
    }
    if (trimmed(m_form.value(QStringLiteral("cnumeplaca"))).isEmpty()) {
        d.message(QStringLiteral("El número de placa no puede quedar vacía o la información es incorrecta. ")
                      + QStringLiteral("Favor verificar"),
                  kValidating, Dialogs::Icon::Information);
        return false;
    }
    if (trimmed(m_form.value(QStringLiteral("cmarcavehi"))).isEmpty()) {
        d.message(QStringLiteral("La marca del vehículo no puede quedar vacío o la información es ")
                      + QStringLiteral("incorrecta.  Favor verificar"),
                  kValidating, Dialogs::Icon::Information);
        return false;
    }
    // A model year beyond next year is refused without a message.
    return control<QSpinBox>("spncmodeloveh")->value() <= latestModelYear(globals().vpbdfechahoy);
}

// Every value goes out as text, the year included. The characteristics are trimmed before they are
// cut, so leading blanks do not use up any of the 120 characters.
ColumnValues asfpvehias::values() const {
    return {
        {QStringLiteral("cidasociad"), trimmed(m_form.value(QStringLiteral("cidasociad")))},
        {QStringLiteral("cnumeplaca"), trimmed(m_form.value(QStringLiteral("cnumeplaca")))},
        {QStringLiteral("cmarcavehi"), trimmed(m_form.value(QStringLiteral("cmarcavehi")))},
        {QStringLiteral("cmodeloveh"), QString::number(control<QSpinBox>("spncmodeloveh")->value())},
        {QStringLiteral("cnumseriev"), trimmed(m_form.value(QStringLiteral("cnumseriev")))},
        {QStringLiteral("ctipovehic"), trimmed(m_form.value(QStringLiteral("ctipovehic")))},
        {QStringLiteral("ccaracvehi"), text::leftCharacters(m_form.value(QStringLiteral("ccaracvehi")).toString().trimmed(),
                                                            kCharacteristics)},
    };
}

// An action other than insert or update leaves the statement as it came and still returns true.
bool asfpvehias::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Insert) s.vpbc_insertabla = values();
    if (a == MaintenanceAction::Update) s.vpbc_updattabla = values();
    return true;
}

// ---------------------------------------------------------------------------- search, print

void asfpvehias::openMemberSearch() {
    BusquedaSpec b;
    b.prp_nombtabla = QStringLiteral("asmaestras");
    // Columns, headings and widths match by position, so the three lists must keep the same length
    // and order: cnombreaso is third and takes the width 260.
    b.prp_tiposbusq = QStringLiteral("cidasociad, ccedulasoc, %1 AS cnombreaso").arg(memberrows::composedNameSql());
    b.prp_encabezados = QStringLiteral("Código del Asociado,Cédula del Asociado, Nombre del Asociado");
    b.prp_anchos = QStringLiteral("120,115,260");
    b.prp_campollave = QStringLiteral("cidasociad");
    b.prp_titbusqueda = QStringLiteral("Buscar Asociados");
    searchMember(b, 1);
}

void asfpvehias::onSearch() {
    BUSQUEDAS search(this);
    search.prp_nombtabla = QStringLiteral("asmaestras");
    search.prp_tiposbusq = QStringLiteral("cIdAsociad, cNombreAso");
    search.prp_encabezados = QStringLiteral("No.Identificación,Nombre del Asociado o Cliente");
    search.prp_anchos = QStringLiteral("151,450");
    search.prp_campollave = QStringLiteral("cIdAsociad");
    search.prp_titbusqueda = QStringLiteral("Búsqueda de Asociados o Clientes");
    // Offers only members who have at least one vehicle, so a choice does not lead to an empty
    // result.
    search.prp_filtrardatos = QStringLiteral("cidasociad IN (SELECT cidasociad FROM asvehiasoc)");
    if (memberMode()) {
        // The placeholder and its parameter are added together; one without the other would break
        // the query.
        search.prp_filtrardatos += QStringLiteral(" AND cidasociad = ?");
        search.prp_filtrarparams = {member()};
    }
    search.prp_ordeninicial = fun_tipordbusq();
    // Without a choice the group keeps the rows it had.
    if (!search.init() || search.show() != 1) return;
    // Every vehicle of the chosen member, the first shown.
    grp()->met_ejecutarsql(QStringLiteral("SELECT %1 FROM asvehiasoc WHERE cidasociad = ? ORDER BY cidasociad, cnumeplaca")
                               .arg(grp()->propcampostabla.join(QStringLiteral(", "))),
                           {trimmed(search.prp_valorllave)});
}

void asfpvehias::onPrint() {
    printOffTop([this] {
        Cursor& rows = session().cursor(QStringLiteral("CurVehiAs_0144"));
        // The inner join leaves out a vehicle whose member has no row in asmaestras.
        QString sql = QStringLiteral("SELECT m.cnombreaso AS cNombreAso, v.* FROM asvehiasoc v"
                                     " JOIN asmaestras m ON m.cidasociad = v.cidasociad");
        Params params;
        // In member mode only the member's vehicles.
        if (memberMode()) {
            // The condition must be added before the ORDER BY that follows.
            sql += QStringLiteral(" WHERE v.cidasociad = ?");
            params.push_back(member());
        }
        sql += QStringLiteral(" ORDER BY v.cidasociad, v.cnumeplaca");
        // A failed query and an empty result give the same message, and no report is created.
        if (sqlqry(sql, params, &rows) != 1 || rows.isEmpty()) {
            Dialogs::current().message(QStringLiteral("Alguno de los datos para generar el reporte son ") + QStringLiteral("\n")
                                           + QStringLiteral("incorrecto o no") + QStringLiteral("hay información.  Favor verificar"),
                                       QStringLiteral("Error al Generar Reporte"), Dialogs::Icon::Information);
            return;
        }
        if (auto report = Prints_Reportes::create(QStringLiteral("asrevehias"), QStringLiteral("AsFpVehiAs"), QStringLiteral("S"), rows))
            report->show(this);
    });
}
