#include "cofpclasie.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("cotipasien");
// The entries of the type being deleted, looked up by the delete check; a cursor of the
// screen's set, so it is closed when the screen closes.
const QString kEntriesCursor = QStringLiteral("curasientos");
const QString kMessageTitle = QStringLiteral("Mensaje");
const QString kDeleteLookupFailed =
    QStringLiteral("No se pudo verificar si hay asientos contables de este Tipo de Asiento; no se borra.");
constexpr int kCodeLength = 3;
constexpr int kDescriptionLength = 30;

// The digits of a whole number written in `text` (blanks around it and leading zeros
// dropped, "0" for zero); empty when the text is empty or not a whole number.
QString wholeNumberDigits(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    for (QChar c : t)
        if (c < u'0' || c > u'9') return {};
    qsizetype first = 0;
    while (first < t.size() - 1 && t.at(first) == u'0') ++first;
    return t.mid(first);
}

// Width of a box that shows `chars` characters like `sample` (capitals or digits), with
// room for the frame and the cursor.
int boxWidth(const QWidget* box, int chars, QChar sample) {
    return box->fontMetrics().horizontalAdvance(QString(chars, sample)) + 14;
}

}  // namespace

cofpclasie::cofpclasie(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpclasie"));
    buildControls();
}

void cofpclasie::buildControls() {
    shacuadro31 = new shacuadro3(this);
    shacuadro31->setObjectName(QStringLiteral("shacuadro31"));

    auto label = [this](const char* name, const char* caption) {
        return lbtetiquet::create(shacuadro31, name, caption);
    };
    lbtctipasient = label("lbtctipasient", "Código Tipo de Asiento:");
    txtctipasient = new txttexcarc(shacuadro31);
    txtctipasient->setObjectName(QStringLiteral("txtctipasient"));
    txtctipasient->setMaxLength(kCodeLength);
    txtctipasient->setFixedWidth(boxWidth(txtctipasient, kCodeLength + 1, u'N'));
    lbtctipasient->setBuddy(txtctipasient);

    lbtcdesasien = label("lbtcdesasien", "Descripción del Tipo:");
    txtcdesasien = new txttexcarc(shacuadro31);
    txtcdesasien->setObjectName(QStringLiteral("txtcdesasien"));
    txtcdesasien->setMaxLength(kDescriptionLength);
    txtcdesasien->setFixedWidth(boxWidth(txtcdesasien, kDescriptionLength, u'N'));
    lbtcdesasien->setBuddy(txtcdesasien);

    lbtnconsecuti = label("lbtnconsecuti", "Consecutivo:");
    txtnconsecuti = new txtdetalle(QStringLiteral("9999999999"), shacuadro31);
    txtnconsecuti->setObjectName(QStringLiteral("txtnconsecuti"));
    txtnconsecuti->setMinimum(Decimal());
    txtnconsecuti->setFixedWidth(boxWidth(txtnconsecuti, 12, u'0'));
    lbtnconsecuti->setBuddy(txtnconsecuti);

    lbtcmanconsec = label("lbtcmanconsec", "Maneja consecutivo:");
    optcmanconsec = new optiongroupqx(shacuadro31, Qt::Horizontal);
    optcmanconsec->setObjectName(QStringLiteral("optcmanconsec"));
    optcmanconsec->addOption(QStringLiteral("Sí"));
    optcmanconsec->addOption(QStringLiteral("No"));
    optcmanconsec->layout()->setContentsMargins(0, 0, 0, 0);   // the options line up with the boxes

    chkcutilconta = new checkboxqx(QStringLiteral("Se utiliza únicamente en el Editor de Asientos    "), shacuadro31);
    chkcutilconta->setObjectName(QStringLiteral("chkcutilconta"));
    chkcresumeasi = new checkboxqx(QStringLiteral("Permite realizar Resumen de Asientos Históricos"), shacuadro31);
    chkcresumeasi->setObjectName(QStringLiteral("chkcresumeasi"));
    chkcresumeasi->setToolTip(QStringLiteral(
        "Si se marca esta opción el este Tipo de Asiento permitirá realizar el resumen de Históricos"));

    auto* fields = new QGridLayout(shacuadro31);
    fields->setContentsMargins(16, 14, 16, 14);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    fields->addWidget(lbtctipasient, 0, 0, right);
    fields->addWidget(txtctipasient, 0, 1, left);
    fields->addWidget(lbtcdesasien, 1, 0, right);
    fields->addWidget(txtcdesasien, 1, 1, left);
    fields->addWidget(lbtnconsecuti, 2, 0, right);
    fields->addWidget(txtnconsecuti, 2, 1, left);
    fields->addWidget(lbtcmanconsec, 3, 0, right);
    fields->addWidget(optcmanconsec, 3, 1, left);
    fields->addWidget(chkcutilconta, 4, 1, left);
    fields->addWidget(chkcresumeasi, 5, 1, left);
    fields->setColumnStretch(1, 1);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    m_grp->setButtonVisible(MaintenanceGroup::Print, false);   // the screen prints nothing

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(shacuadro31);
    layout->addStretch(1);
    layout->addWidget(m_grp);

    // Keyboard order: the fields top to bottom, then the group's buttons.
    QWidget* order[] = {txtctipasient, txtcdesasien, txtnconsecuti, optcmanconsec->option(NumberingYes),
                        optcmanconsec->option(NumberingNo), chkcutilconta, chkcresumeasi,
                        m_grp->button(MaintenanceGroup::First)};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));

    txtctipasient->setValid([this] { return validCode(); });
    connect(chkcutilconta, &checkboxqx::userChanged, this, [this] { editorOnlyChanged(); });
    // Left to the screen's judgement: the summary box does not act on the numbering
    // choice. Coupling it like the editor-only box would let a type offered to the other
    // modules be saved numbered by hand, and would change the numbering of an existing
    // type while modifying, where that choice is locked.
}

bool cofpclasie::load() {
    declareCursor(kEntriesCursor);
    return true;
}

// ---------------------------------------------------------------------------- callbacks

void cofpclasie::met_ejeciniciar() {
    m_grp->propnombretabla = kTable;
    m_grp->propcampostabla = {QStringLiteral("ctipasient"), QStringLiteral("cdesasien"), QStringLiteral("nconsecuti"),
                              QStringLiteral("cmanconsec"), QStringLiteral("cutilconta"), QStringLiteral("cresumeasi")};
    m_grp->prop_ordentabla = {QStringLiteral("ctipasient")};
    m_grp->propdescritabla = QStringLiteral("Asientos");
    m_grp->propgenerotabla = QStringLiteral("M");
    m_grp->vpbc_filtrdatos = {};
}

void cofpclasie::met_actuobjssql() {
    const Cursor& r = m_grp->row();
    if (r.eof()) {
        txtctipasient->clear();
        txtcdesasien->clear();
        txtnconsecuti->clear();
        optcmanconsec->setValue(NumberingNone);
        chkcutilconta->setChecked(false);
        chkcresumeasi->setChecked(false);
        return;
    }
    txtctipasient->setValue(r.value(QStringLiteral("ctipasient")).toString());
    txtcdesasien->setValue(r.value(QStringLiteral("cdesasien")).toString());
    txtnconsecuti->setValue(Decimal(r.value(QStringLiteral("nconsecuti")).toInt()));
    optcmanconsec->setValue(r.value(QStringLiteral("cmanconsec")).toString() == u'S' ? NumberingYes : NumberingNo);
    const bool editorOnly = r.value(QStringLiteral("cutilconta")).toString() != u'S';
    chkcutilconta->setChecked(editorOnly);
    optcmanconsec->setOptionEnabled(NumberingNo, editorOnly);
    chkcresumeasi->setChecked(r.value(QStringLiteral("cresumeasi")).toString() == u'S');
}

void cofpclasie::met_desactvobjs() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtctipasient, txtcdesasien, txtnconsecuti, optcmanconsec,
                                                      chkcutilconta, chkcresumeasi})
        w->setEnabled(false);
}

void cofpclasie::met_actuobjsinc() {
    txtctipasient->clear();
    txtcdesasien->clear();
    txtctipasient->setEnabled(true);
    txtcdesasien->setEnabled(true);
    txtnconsecuti->setValue(Decimal(1));
    txtnconsecuti->setEnabled(false);
    optcmanconsec->setValue(NumberingYes);
    optcmanconsec->setOptionEnabled(NumberingNo, false);
    optcmanconsec->setEnabled(true);
    for (checkboxqx* box : {chkcutilconta, chkcresumeasi}) {
        box->setChecked(false);
        box->setEnabled(true);
    }
    setFocusTo(txtctipasient);
}

void cofpclasie::met_actuobjsmod() {
    // The code, the numbering choice and the editor-only box stay locked.
    txtcdesasien->setEnabled(true);
    txtnconsecuti->setEnabled(true);
    chkcresumeasi->setEnabled(true);
    setFocusTo(txtcdesasien);
}

bool cofpclasie::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    const int numbering = optcmanconsec->value();
    if (numbering == NumberingNo) {
        txtnconsecuti->setValue(Decimal());
        txtnconsecuti->setEnabled(false);
    } else if (numbering == NumberingYes) {
        if (txtnconsecuti->value().isZero()) txtnconsecuti->setValue(Decimal(1));
        txtnconsecuti->setEnabled(true);
    }
    if (txtctipasient->value().trimmed().isEmpty()) {
        d.message(QStringLiteral("Se debe ingresar el código...!"), kMessageTitle);
        return false;
    }
    txtctipasient->setValue(paddedCode());
    if (txtcdesasien->value().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar descripción...!"), kMessageTitle);
        return false;
    }
    if (numbering == NumberingNone) {
        d.message(QStringLiteral("Indicar si mantiene consecutivo o no...!"), kMessageTitle);
        return false;
    }
    switch (entryNumberedAs(paddedCode(), txtnconsecuti->value().toLongLong())) {
    case 0: return true;
    case 1:
        d.message(QStringLiteral("Ya existe un asiento con el consecutivo que se está asignando."), kMessageTitle,
                  Dialogs::Icon::Information);
        return false;
    default:
        d.message(QStringLiteral("No se pudo validar la existencia del consecutivo en los asientos ya creados."),
                  kMessageTitle, Dialogs::Icon::Information);
        return false;
    }
}

bool cofpclasie::met_validborrar() {
    // No entry of any status (not posted, posted or history) may be left without its type.
    Cursor& entries = session().cursor(kEntriesCursor);
    Connection* c = dbOrNull();
    const Value type = m_grp->row().value(QStringLiteral("ctipasient"));
    if (!c || !c->exec(QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = ? LIMIT 1"), {type},
                       &entries)) {
        entries.clear();
        Dialogs::current().message(
            kDeleteLookupFailed,
            QStringLiteral(" Alerta "), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!entries.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Hay asientos contables activos"), QStringLiteral(" Alerta "),
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

bool cofpclasie::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    const Value next = qint64(txtnconsecuti->value().toLongLong());
    const Value numbered = QString(optcmanconsec->value() == NumberingYes ? u'S' : u'N');
    const Value offered = QString(chkcutilconta->isChecked() ? u'N' : u'S');
    const Value summary = QString(chkcresumeasi->isChecked() ? u'S' : u'N');
    const Value description = txtcdesasien->value();
    if (a == MaintenanceAction::Insert) {
        const QString code = paddedCode();
        s.vpbc_insertabla = {{QStringLiteral("ctipasient"), code}, {QStringLiteral("cdesasien"), description},
                             {QStringLiteral("nconsecuti"), next}, {QStringLiteral("cmanconsec"), numbered},
                             {QStringLiteral("cutilconta"), offered}, {QStringLiteral("cresumeasi"), summary}};
        s.vpbc_llaveactua = {code};
    } else {
        // The code is the row's identity and is never rewritten; the condition is the key
        // of the row shown.
        s.vpbc_updattabla = {{QStringLiteral("cdesasien"), description}, {QStringLiteral("nconsecuti"), next},
                             {QStringLiteral("cmanconsec"), numbered}, {QStringLiteral("cutilconta"), offered},
                             {QStringLiteral("cresumeasi"), summary}};
        s.vpbc_llaveactua = {m_grp->row().value(QStringLiteral("ctipasient"))};
    }
    return true;
}

void cofpclasie::onSearch() {
    const BusquedaSpec spec{kTable, QStringLiteral("ctipasient,cdesasien"),
                            QStringLiteral("Código del Asiento,Descripción"),
                            QStringLiteral("150,345"), 2, QStringLiteral("ctipasient"),
                            QStringLiteral("Búsqueda de Tipos de Asientos")};
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    if (key) m_grp->met_actbusqueda({*key});
}

// ---------------------------------------------------------------------------- helpers

QString cofpclasie::paddedCode() const { return text::padLeft(txtctipasient->value().trimmed(), kCodeLength); }

bool cofpclasie::validCode() {
    if (txtctipasient->value().trimmed().isEmpty()) {
        // Pressing cancel or save is not leaving for the description: cancel must work
        // with an empty code, and the save check has its own message.
        QWidget* next = QApplication::focusWidget();
        if (next && m_grp->isAncestorOf(next)) return true;
        Dialogs::current().message(QStringLiteral("El Código no puede quedar vacío"), kMessageTitle,
                                   Dialogs::Icon::Information);
        return false;
    }
    txtctipasient->setValue(paddedCode());
    return true;
}

void cofpclasie::editorOnlyChanged() {
    // Ticked: the type may be numbered by hand. Cleared: the type is offered to the other
    // modules, which need it numbered automatically, so "No" cannot stay chosen.
    const bool editorOnly = chkcutilconta->isChecked();
    if (editorOnly || optcmanconsec->value() == NumberingNo) optcmanconsec->setValue(NumberingYes);
    optcmanconsec->setOptionEnabled(NumberingNo, editorOnly);
}

int cofpclasie::entryNumberedAs(const QString& type, qint64 next) {
    Connection* c = dbOrNull();
    if (!c) return -1;
    // Entry numbers are text ("0000000057"). The engine narrows the type's entries to
    // those whose number, without blanks and leading zeros, is the digits of `next`
    // (zero: all zeros); every candidate is then read here as a whole number, so an
    // empty or non-numeric number never matches.
    const QString digits = QString::number(next);
    const QString stripped = next == 0 ? QString() : digits;
    Cursor candidates;
    if (!c->exec(QStringLiteral("SELECT cnumasient FROM coasientos"
                                " WHERE ctipasient = ? AND TRIM(cnumasient) <> '' AND LTRIM(TRIM(cnumasient), '0') = ?"),
                 {type, stripped}, &candidates))
        return -1;
    for (int r = 0; r < candidates.rowCount(); ++r)
        if (wholeNumberDigits(candidates.value(r, 0).toString()) == digits) return 1;
    return 0;
}
