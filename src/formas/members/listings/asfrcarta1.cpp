/*
 * Edits the fields of one stored letter and sends them to a printed report or to a word processor
 * template. The constructor loads the stored letter if there is one, and both output buttons take
 * a snapshot through fields(), turn it into merge values, publish them and finally store the
 * snapshot with keep(). m_mode ties these together: 1 means a stored letter exists, and it decides
 * how the date is read. The addressee can be typed or picked in a search window, and both ways end
 * in the same field.
 */
#include "asfrcarta1.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/TemplatePicker.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/members/resignation/DocumentMerge.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace members::listing {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfrcarta1");
}  // namespace

// The box is owned by the form. The length also cuts text set by code, so a stored value or a
// found name longer than the limit is shortened when shown, and the next save keeps the shortened
// text.
QLineEdit* asfrcarta1::line(const char* name, int length) {
    auto* e = new QLineEdit(this);
    e->setObjectName(u(name));
    e->setMaxLength(length);
    return e;
}

// All controls are created before the stored letter is loaded, because loading writes straight
// into them.
asfrcarta1::asfrcarta1(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    const auto& g = globals();
    setWindowTitle(g.vpbc_detaaplica);
    txtpara = line("txtpara", 35);
    txtde = line("txtde", 35);
    txtlugar = line("txtlugar", 35);
    txtotro = line("txtotro", 35);
    txtasunto = line("txtasunto", 35);
    txtdepto = line("txtdepto", 35);
    txtfecha = new txtfechas(this);
    txtfecha->setObjectName(u("txtfecha"));
    txttelefono = line("txttelefono", 9);
    txthora = line("txthora", 10);
    txtsesion = line("txtsesion", 10);
    txthecho = line("txthecho", 35);
    txtpuesto = line("txtpuesto", 35);
    auto* form = new QFormLayout;
    cmdbusqueda = new QPushButton(u("Buscar"), this);
    cmdbusqueda->setObjectName(u("cmdbusqueda"));
    auto* para = new QHBoxLayout;
    para->addWidget(txtpara);
    para->addWidget(cmdbusqueda);
    form->addRow(u("Para:"), para);
    form->addRow(u("De:"), txtde);
    lblLugar = new QLabel(g.vpbc_ctrabajo.trimmed() + u(":"), this);
    form->addRow(lblLugar, txtlugar);
    form->addRow(u("Otro Lugar:"), txtotro);
    form->addRow(u("Asunto:"), txtasunto);
    form->addRow(u("Departamento:"), txtdepto);
    form->addRow(u("Fecha:"), txtfecha);
    form->addRow(u("Teléfono:"), txttelefono);
    form->addRow(u("Hora:"), txthora);
    form->addRow(u("Sesión # :"), txtsesion);
    form->addRow(u("Hecho Por:"), txthecho);
    form->addRow(u("Puesto:"), txtpuesto);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Grabar1 = new QPushButton(u("Imprimir"), this);
    Grabar1->setObjectName(u("Grabar1"));
    Command1 = new QPushButton(u("Word"), this);
    Command1->setObjectName(u("Command1"));
    Command1->setToolTip(u("Genera la Carta en Microsoft Word"));
    Cmdsalirforma1 = new cmdsalirforma(this);
    Cmdsalirforma1->setObjectName(u("Cmdsalirforma1"));
    buttons->addStretch();
    for (QWidget* b : std::initializer_list<QWidget*>{Grabar1, Command1, Cmdsalirforma1}) buttons->addWidget(b);
    main->addLayout(buttons);

    LetterFields stored;
    MeetingLetters(db()).load(&stored, &m_mode);
    // Only mode 1 brings values to show. In any other mode the boxes stay empty and just the date
    // gets a starting value.
    if (m_mode == 1) {
        txtpara->setText(stored.para);
        txtde->setText(stored.de);
        txtlugar->setText(stored.lugar);
        txtotro->setText(stored.otroLugar);
        txtasunto->setText(stored.asunto);
        txtdepto->setText(stored.departamento);
        txtfecha->setText(stored.fecha);
        txttelefono->setText(stored.telefono);
        txthora->setText(stored.hora);
        txtsesion->setText(stored.sesion);
        txthecho->setText(stored.hecho);
        txtpuesto->setText(stored.puesto);
    } else {
        txtfecha->inicializafecha();
    }
    connect(txtpara, &QLineEdit::editingFinished, this, &asfrcarta1::checkAddressee);
    connect(cmdbusqueda, &QPushButton::clicked, this, &asfrcarta1::searchAddressee);
    connect(Grabar1, &QPushButton::clicked, this, &asfrcarta1::printLetter);
    connect(Command1, &QPushButton::clicked, this, &asfrcarta1::mergeLetter);
}

// The values are given by position, so they must follow the member order of LetterFields. The
// empty seventh one holds the date's place until it is filled below.
LetterFields asfrcarta1::fields() const {
    LetterFields f{txtpara->text(), txtde->text(), txtlugar->text(), txtotro->text(), txtasunto->text(), txtdepto->text(),
                   QString(), txttelefono->text(), txthora->text(), txtsesion->text(), txthecho->text(), txtpuesto->text()};
    // In mode 2 the date is formatted from the control's date value, so 5 March 2024 becomes
    // "05/03/2024". Otherwise the text in the box is taken as it stands, trimmed.
    f.fecha = m_mode == 2 ? txtfecha->date().toString(u("dd/MM/yyyy")) : txtfecha->text().trimmed();
    return f;
}

// Runs on Enter and when the box loses focus, so it acts only on text the user has edited; setText
// clears that mark, and names filled in by code are not looked up again. A lookup that fails or
// finds nobody leads to the search window.
void asfrcarta1::checkAddressee() {
    const QString typed = txtpara->text().trimmed();
    if (typed.isEmpty() || !txtpara->isModified()) return;
    // Cleared before the lookup, because opening the search window takes the focus away and would
    // otherwise start this check again.
    txtpara->setModified(false);
    QStringList names;
    if (MeetingLetters(db()).findAddressee(typed, &names) && !names.isEmpty()) {
        // When several members match, the first one is taken without asking.
        txtpara->setText(names.first());
        txtde->setFocus();
        return;
    }
    searchAddressee();
}

void asfrcarta1::searchAddressee() {
    const auto& g = globals();
    // The stored name is three parts of fixed width, 12, 12 and 18 characters. Each is trimmed on
    // the right and joined with one space, so the padding between them does not show.
    const QString display = u("RTRIM(SUBSTR(cnombreaso, 1, 12)) || ' ' || RTRIM(SUBSTR(cnombreaso, 13, 12)) || ' ' ||"
                              " RTRIM(SUBSTR(cnombreaso, 25, 18))");
    BUSQUEDAS s(this);
    s.prp_nombtabla = u("asmaestras");
    s.prp_campollave = u("cidasociad");
    // Two columns: the headings and widths below each hold two entries, in the same order of id
    // and name, and must change along with this number.
    s.prp_columnas = 2;
    s.prp_tiposbusq = u("cidasociad,") + display;
    s.prp_encabezados = u("Identificación del") + g.vpbc_asociado + u(",Nombre del") + g.vpbc_asociado;
    s.prp_anchos = u("195,300");
    s.prp_titbusqueda = u("Buscar") + g.vpbc_asociados;
    s.prp_ordeninicial = fun_tipordbusq();
    // Leaving the window without a choice keeps the addressee as it was. After a choice only the
    // key comes back, so the name is read again from the table.
    if (s.show() != 1) return;
    Cursor row;
    if (!db().exec(u("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {s.prp_valorllave}, &row) || row.isEmpty()) return;
    txtpara->setText(MeetingLetters::displayName(row.value(0, 0).toString()).trimmed());
    txtde->setFocus();
}

// Names and values are paired by position, so the values must be in the order of mergeFields(). A
// missing value at the end is published as an empty string.
void asfrcarta1::publish(const QStringList& values) {
    const QStringList names = MeetingLetters::mergeFields();
    for (int i = 0; i < names.size(); ++i) PublicVariables::set(names[i], values.value(i));
}

// A failed save is logged and shown here, so callers only pass the result on. The mode changes
// only after a successful save; from then on fields() takes the date from the box's text.
bool asfrcarta1::keep(const LetterFields& f) {
    QString error;
    if (!MeetingLetters(db()).save(f, &error)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(error, u("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    m_mode = 1;
    return true;
}

// The result tells whether the letter was stored, not whether it was printed: when no report could
// be created, showing it is skipped and the letter is still saved.
bool asfrcarta1::printLetter() {
    TransientNotice::show(Grabar1, u("Generando Reporte..."));
    const LetterFields f = fields();
    const QStringList values = MeetingLetters::values(f, MeetingLetters(db()).company(globals().vpbc_nomempresa, globals().vpbdfechahoy));
    publish(values);
    const QStringList names = MeetingLetters::mergeFields();
    // The report receives the same values twice, as a cursor of one row with a column for each
    // merge field and as variables of the same names. Values are indexed directly here, so there
    // must be one for each name.
    Cursor letter(names);
    Cursor::Row row;
    for (const QString& v : values) row.push_back(Value(v));
    letter.append(std::move(row));
    ReportVariables vars;
    for (int i = 0; i < names.size(); ++i) vars.set(names[i], values[i]);
    auto report = Prints_Reportes::create(u("asrecarta1"), kScreen, u("S"), letter, vars);
    if (report) report->show(this);
    return keep(f);
}

// The data file has to be complete before the template is opened, since its path is handed over
// with the template's. The same snapshot is merged and stored, so the saved letter matches the
// generated one.
bool asfrcarta1::mergeLetter() {
    TransientNotice::show(Command1, u("Generando Carta en Microsoft Word..."));
    const LetterFields f = fields();
    const LetterCompany company = MeetingLetters(db()).company(globals().vpbc_nomempresa, globals().vpbdfechahoy);
    publish(MeetingLetters::values(f, company));
    const QString folder = TemplatePicker::installationFolder();
    const QString data = QDir(folder).filePath(u("Datos.txt"));
    QString error;
    // The folder is tested first, so nothing is written when it does not exist; error then stays
    // empty in the log entry. The letter is stored even on this path, but the result is false
    // whether or not that save worked.
    if (!QDir(folder).exists() || !MeetingLetters::mergeData(f, company).write(data, &error)) {
        errorlog::record(kScreen, data, error);
        Dialogs::current().message(u("No se Pudo Generar la Carta"), u("Informando..."), Dialogs::Icon::Information);
        keep(f);
        return false;
    }
    const QString templ = QDir(folder).filePath(u("planCarta1.dot"));
    // A template that does not open is only reported. The data file stays in place, the letter is
    // still saved, and the result depends on that save alone.
    if (!members::resignation::proc_docword(templ, data))
        Dialogs::current().message(u("No se pudo abrir la plantilla ") + templ + u(" en el procesador de textos."),
                                   u("Mensaje del sistema"), Dialogs::Icon::Stop);
    return keep(f);
}

}  // namespace members::listing
