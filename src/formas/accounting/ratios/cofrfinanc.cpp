/*
 * Turns the accounts typed for each ratio term into balances, ratios and a printed report. The
 * constructor builds the widgets from the ratio tables, so load() can then give each box its mask
 * and stored account. Leaving a box puts its balance and description in m_held; process() hands
 * m_held to RatioRun along with callbacks that read, check and show through this form; print()
 * builds the report from m_held. That makes m_held the link between entry, process and print, and
 * the print button stays disabled until a process has ended in Done.
 */
#include "cofrfinanc.h"

#include "AnalysisButtons.h"
#include "AnalysisSettings.h"
#include "RatioReport.h"
#include "RatioRun.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/forms/FieldValid.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace finanalysis;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kRightsTitle = QStringLiteral("Mensaje de Derechos de Usuario");
const QString kEntryTitle = QStringLiteral("Error al escribir cuenta");

}  // namespace

cofrfinanc::cofrfinanc(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new lbtetiquet(QStringLiteral("Definición de Cuentas Contables"), this);
    heading->setObjectName(QStringLiteral("lbttitulo"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    pgfRazones = new QTabWidget(this);
    pgfRazones->setObjectName(QStringLiteral("pgfRazones"));
    pgfRazones->setUsesScrollButtons(false);   // the five pages in sight
    for (int p = 0; p < kRatioPages; ++p) pgfRazones->addTab(buildPage(p), u8(kRatioPageCaptions[size_t(p)]));
    layout->addWidget(pgfRazones);

    cmdaceptar = pictureButton(this, QStringLiteral("cmdaceptar"), QStyle::SP_MediaPlay, QStringLiteral("Realizar Proceso"));
    Botonimpresora1 = addAnalysisButtons(this, layout, cmdaceptar);
    Botonimpresora1->setEnabled(false);
    connect(cmdaceptar, &QPushButton::clicked, this, [this] { process(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { print(); });
}

QWidget* cofrfinanc::page(int index) const { return pgfRazones->widget(index); }

// Lays out one page from the ratios whose page equals index, with row as the next free grid row. A
// ratio with two terms and no lead text, starting at row 0, has its title and check on row 0, the
// terms on rows 1 and 2, the result on row 3 and a spacer on row 4, so the next ratio starts at
// row 5.
QWidget* cofrfinanc::buildPage(int index) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(index + 1));
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const Ratio& r : ratios()) {
        if (r.page != index) continue;
        auto* check = new checkboxqx(u8(r.checkCaption), page);
        check->setObjectName(QString::fromLatin1(r.check));
        QString title = u8(r.title);
        if (r.title2) title += u'\n' + u8(r.title2);
        auto* caption = new lbtetiquet(title, page);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        grid->addWidget(caption, row, 0, 1, 2);
        grid->addWidget(check, row++, 2, 1, 2);
        for (int i = 0; i < r.termCount(); ++i) {
            // The handlers connected below keep a reference to this term, and the check box's
            // handler one to the ratio, so the table entries must outlive the form.
            const RatioTerm& t = term(r.terms[size_t(i)]);
            // Widgets are filed under the term's own number, not its position in the ratio, so
            // termBox() can find them from any method. The number has to stay below 28, the size
            // of m_terms.
            TermWidgets& w = m_terms[size_t(t.number)];
            if (t.lead) grid->addWidget(new lbtetiquet(u8(t.lead), page), row++, 0);
            w.label = new lbtetiquet(u8(t.label), page);
            w.label->setObjectName(QStringLiteral("lbt") + QString::fromLatin1(t.box).mid(3));
            w.box = new txtcuecont(page);
            w.box->setObjectName(QString::fromLatin1(t.box));
            w.box->setMinimumWidth(160);
            w.label->setBuddy(w.box);
            w.search = pictureButton(page, QString::fromLatin1(t.search), QStyle::SP_FileDialogContentsView,
                                     QStringLiteral("Buscar Cuentas Contables"));
            w.search->setEnabled(false);
            grid->addWidget(w.label, row, 0);
            grid->addWidget(w.box, row, 1);
            grid->addWidget(w.search, row++, 2);
            installValid(w.box, [this, &t] {
                entryCheck(t);
                return true;   // never keeps the user in the box
            });
            connect(w.search, &QPushButton::clicked, this, [this, &t] { search(t); });
        }
        RatioWidgets& rw = m_ratios[size_t(r.number)];
        rw.check = check;
        rw.result = new txttexcarc(page);
        rw.result->setObjectName(QString::fromLatin1(r.resultBox));
        rw.result->setReadOnly(true);
        rw.result->setFocusPolicy(Qt::NoFocus);
        rw.result->setMaximumWidth(140);
        grid->addWidget(new lbtetiquet(QStringLiteral("Resultado:"), page), row, 0, Qt::AlignRight);
        grid->addWidget(rw.result, row, 1);
        // Only the page with index 4, the fifth, shows its results as times; the others are
        // percentages.
        grid->addWidget(new lbtetiquet(index == 4 ? QStringLiteral("Veces") : QStringLiteral(" %"), page), row++, 2);
        grid->setRowMinimumHeight(row++, 8);
        connect(check, &checkboxqx::userChanged, this, [this, &r] { switchRatio(r); });
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

bool cofrfinanc::load() {
    Connection& c = db();
    // The button chosen in this dialog is not looked at: each refusal makes load() return false.
    const auto refuse = [](const QString& why) {
        Dialogs::current().show({why, QStringLiteral("Mensaje"), Dialogs::Icon::None, Dialogs::CancelTryContinue, Dialogs::Cancel});
        return false;
    };
    Cursor mask;
    if (!c.exec(QStringLiteral("SELECT cmascaraco FROM coparametr"), {}, &mask)) {
        errorlog::recordLast(kScreen, c);
        return refuse(QStringLiteral("Error al seleccionar la máscara contable"));
    }
    prp_cmascaraco = mask.isEmpty() ? QString() : text::rtrim(mask.value(0, QStringLiteral("cmascaraco")).toString());
    Cursor settings;
    const SettingsRead read = readSettings(c, &settings);
    if (read == SettingsRead::Failed) {
        errorlog::recordLast(kScreen, c);
        return refuse(QStringLiteral("Error al seleccionar las razones financieras"));
    }
    // With no settings row there are no accounts to show, so one is asked for here and the loop
    // below sets just the masks.
    if (read == SettingsRead::Empty) ensureSettingsRow(c);
    for (const RatioTerm& t : ratioTerms()) {
        txtcuecont* box = termBox(t.number);
        box->setEntryMask(prp_cmascaraco.left(txtcuecont::kLength));
        if (read == SettingsRead::Row) box->setValue(settings.value(0, t.columnName()).toString().trimmed());
    }
    pgfRazones->setCurrentIndex(0);
    return true;
}

// Runs when a term box is left, on whatever the box then holds. The account is read afresh, and
// m_held takes its balance and description under the term number only if entryRefusal() gives no
// message. A refusal leaves m_held as it was and tells the user, who can still move on.
void cofrfinanc::entryCheck(const RatioTerm& t) {
    AccountRow a;
    const AccountRead read = readAccount(db(), termBox(t.number)->value(), &a);
    const QString refusal = ratiocalc::entryRefusal(read, a, t);
    if (refusal.isEmpty()) {
        m_held.balance[size_t(t.number)] = ratiocalc::termBalance(a, t);
        m_held.description[size_t(t.number)] = a.description;
        return;
    }
    if (read == AccountRead::Found && t.number == 1) termBox(t.number)->selectAll();
    Dialogs::current().message(refusal, kEntryTitle, Dialogs::Icon::Information);
}

// Serves as the check callback that process() gives to RatioRun. The message comes first; the text
// is then selected and the box focused, so the next key typed replaces the refused account.
bool cofrfinanc::met_validactas(const RatioTerm& t) {
    const QString refusal = termCheckRefusal(db(), t, termBox(t.number)->value());
    if (refusal.isEmpty()) return true;
    Dialogs::current().message(refusal, kEntryTitle, Dialogs::Icon::Information);
    txtcuecont* box = termBox(t.number);
    box->selectAll();
    setFocusTo(box);
    return false;
}

bool cofrfinanc::mayRun(int level, const QString& refusal) {
    // The right is asked on the option code padded with four blanks, which makes 0010110 11
    // characters long. The denial handler logs first and then shows the caller's own message.
    return mayUseOption(Dialogs::current(), globals().vpbc_codusuario, kOption + QStringLiteral("    "), level, [&] {
        logRightDenied(kScreen, level);
        Dialogs::current().message(refusal, kRightsTitle, Dialogs::Icon::Stop);
    });
}

void cofrfinanc::search(const RatioTerm& t) {
    if (!mayRun(rights::kSearch, QStringLiteral("No posee derecho de buscar la cuenta"))) return;
    BusquedaSpec spec;
    spec.prp_titbusqueda = QStringLiteral("Buscar Cuentas Contables");
    // The LEFT JOIN keeps accounts whose currency code has no row in comoneda; an inner join would
    // drop them from the search.
    spec.prp_nombtabla = QStringLiteral("cocatalogo c LEFT JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda");
    QStringList marks;
    // One placeholder per kind character keeps the IN list and its parameters in step: kinds of
    // "14" would give IN (?, ?) with the values 1 and 4, compared with the first character of
    // crangocont.
    for (const char* k = t.kinds; *k; ++k) {
        marks << QStringLiteral("?");
        spec.prp_filtrarparams.push_back(QString(QLatin1Char(*k)));
    }
    spec.prp_filtrardatos = QStringLiteral("SUBSTR(c.crangocont, 1, 1) IN (%1)").arg(marks.join(QStringLiteral(", ")));
    spec.prp_tiposbusq = QStringLiteral("c.ccuentacon,c.cdescripci,m.cdescmoned,c.crangocont");
    spec.prp_encabezados = QStringLiteral("Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable");
    spec.prp_anchos = QStringLiteral("120,250,100,100");
    spec.prp_columnas = 4;
    spec.prp_campollave = QStringLiteral("c.ccuentacon");
    BUSQUEDAS s(this);
    s.configure(spec);
    // One mask per result column, joined by &: the account mask, 50 characters for the
    // description, 50 for the currency and 3 for the range. The order has to follow prp_tiposbusq.
    s.prp_mascaras = prp_cmascaraco + QStringLiteral("&") + QString(50, u'X') + u'&' + QString(50, u'X') + u'&' +
                     QString(3, u'X');
    s.prp_ordeninicial = 1;
    if (!s.init()) return;
    if (s.show() == 1) termBox(t.number)->setValue(s.prp_valorllave.toString());
}

void cofrfinanc::switchRatio(const Ratio& r) {
    const bool on = ratioCheck(r.number)->isChecked();
    for (int i = 0; i < r.termCount(); ++i) {
        const TermWidgets& w = m_terms[size_t(r.terms[size_t(i)])];
        w.box->setEnabled(on);
        w.search->setEnabled(on);
    }
    // Comes after the loop because Qt gives no focus to a disabled box.
    if (on) setFocusTo(termBox(r.terms[0]));
}

std::array<bool, 14> cofrfinanc::ticked() const {
    std::array<bool, 14> out{};
    for (const Ratio& r : ratios()) out[size_t(r.number)] = ratioCheck(r.number)->isChecked();
    return out;
}

void cofrfinanc::process() {
    if (!mayRun(rights::kProcess, QStringLiteral("No posee derecho de procesar las razones financieras "))) return;
    if (!Dialogs::current().question(QStringLiteral("Realmente desea realizar el proceso"), QStringLiteral("Mensaje del sistema"),
                                     Dialogs::YesNo, Dialogs::Yes))
        return;
    const GlobalState& g = globals();
    // Written after the confirmation, so a declined run leaves no entry.
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, g.vpbcnomfor);
    // The run gets callbacks instead of copied accounts, so each call sees what the box holds at
    // that moment. The computed callback reads m_held.total, which therefore has to be set before
    // it is called.
    RatioRun::Input in;
    in.ticked = ticked();
    in.code = [this](const RatioTerm& t) { return termBox(t.number)->value(); };
    in.check = [this](const RatioTerm& t) { return met_validactas(t); };
    in.computed = [this](const Ratio& r) { resultBox(r.number)->setValue(ratiocalc::shown(m_held.total[size_t(r.number)])); };
    const RatioRun::Outcome out = RatioRun(db(), m_held).run(in);
    if (out.kind == RatioRun::Outcome::Kind::Failed) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(out.message, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return;
    }
    // Only Done opens printing; any other outcome leaves the button as it was.
    if (out.kind == RatioRun::Outcome::Kind::Done) Botonimpresora1->setEnabled(true);
}

void cofrfinanc::print() {
    if (!accountingreports::mayPrint(kScreen, kOption)) return;
    const GlobalState& g = globals();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kPrint, g.vpbcnomfor);
    // The ticks are read again here, while the figures come from m_held. A report with no result
    // lines ends in a message and corefinanc is not opened.
    const RatioReport report = ratioReport(ticked(), m_held);
    if (report.resultados.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay ningún dato para generar el Reporte de Razones Financieras, Favor Verificar"),
                                   QStringLiteral("Error Al Generar el Reporte"), Dialogs::Icon::Information);
        return;
    }
    param_impresion::open(QStringLiteral("corefinanc"), kScreen, QStringLiteral("S"), report.resultados, report.variables, this);
}
