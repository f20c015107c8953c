/*
 * Shows, edits and saves guarantee documents kept in crgaraexte, with a layout that follows the
 * chosen owner. The specification gives the base screen its boxes, columns and search; the
 * overrides add what a plain box-to-column mapping cannot do. Showing a row, starting a new one,
 * modifying and switching the option go through one layout routine, which also empties the code of
 * the owner not chosen. The long text has no column of its own: it is joined for showing and split
 * again for storing.
 */
#include "crfpdocume.h"

#include "formas/credit/catalogues/CreditCatalogue.h"
#include "GuaranteeDocuments.h"

#include "clases/controls/botoninfoaso.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include <QRadioButton>
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "schema/credit/GuaranteeSchema.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace credit::guarantee;

const QString kScreen = QStringLiteral("crfpdocume");
const QString kOwner = QStringLiteral("cutilasoci");
const QString kMemberBox = QStringLiteral("txtcidasociad");
const QString kEntityBox = QStringLiteral("txtccodigoent");
const QString kNameBox = QStringLiteral("txtcdescrient");
const int kFirstPart = 250;

CatalogueSpec documentSpec() {
    CatalogueSpec s;
    s.screen = kScreen;
    s.table = QStringLiteral("crgaraexte");
    s.keyColumn = QStringLiteral("cnumdocume");
    s.keyWidth = 10;
    s.descritabla = QStringLiteral("Documentos Externos");
    s.columnDefs = &schema::credit::externalDocumentColumns();
    // New opens every box the owner allows; leaving the number changes none of them.
    s.opensFieldsOnCode = false;
    // Options and values run in parallel and their order counts: isMemberDocument, met_actuobjsinc
    // and met_actuobjsmod address the first option as 1, so "Si"/"S" has to stay first.
    Field owner{QStringLiteral("opgcutilasoci"), QStringLiteral("Asociado:"), FieldKind::Option, 0, {}, kOwner};
    owner.options = {QStringLiteral("Si"), QStringLiteral("No")};
    owner.values = {QStringLiteral("S"), QStringLiteral("N")};
    owner.otherwise = QStringLiteral("N");
    Field member{kMemberBox, QStringLiteral("Código del Asociado:"), FieldKind::Text, 20, {}, QStringLiteral("cidasociad")};
    member.buttonName = QStringLiteral("cmdbuscaaso");
    member.tip = QStringLiteral("Buscar el asociado");
    // The memo at the end names no column because its text is spread over cdescripc1 and
    // cdescripc2; met_actuobjssql fills the box and columnValue reads it back.
    s.fields = {
        {QStringLiteral("txtcnumdocume"), QStringLiteral("No. Doc. Garantía:"), FieldKind::Text, 10, {}, s.keyColumn},
        owner,
        member,
        {kEntityBox, QStringLiteral("Código"), FieldKind::Text, 20, {}, QStringLiteral("ccodigoent")},
        {kNameBox, QStringLiteral("Nombre del Asociado:"), FieldKind::Text, 50, {}, QStringLiteral("cdescrient")},
        {QStringLiteral("cmbccodigogar"), QStringLiteral("Cód. de la Garantía:"), FieldKind::Combo, 36, {},
         QStringLiteral("ccodigogar")},
        {QStringLiteral("txtnvalordocu"), QStringLiteral("Valor:"), FieldKind::Amount, 0, QStringLiteral("999,999,999.99"),
         QStringLiteral("nvalordocu")},
        {QStringLiteral("txtdfechadocu"), QStringLiteral("Fecha del Documento"), FieldKind::Date, 0, {},
         QStringLiteral("dfechadocu")},
        {QStringLiteral("txtdfechavenc"), QStringLiteral("Fecha Vencimiento"), FieldKind::Date, 0, {},
         QStringLiteral("dfechavenc")},
        {QStringLiteral("edtdescripcion"), QStringLiteral("Descripción de la Garantía :"), FieldKind::Memo, 500},
    };
    s.columns = schema::columnNames(schema::credit::externalDocumentColumns());
    s.updateColumns = s.columns;
    s.search.prp_nombtabla = s.table;
    s.search.prp_campollave = s.keyColumn;
    // Anything but 'S', a null owner included, is listed as "Entidad", which agrees with how
    // met_actuobjssql lays out such a row. Columns, headings, widths and the count of 3 describe
    // the same list and change together.
    s.search.prp_tiposbusq =
        QStringLiteral("cnumdocume,cdescrient,CASE WHEN cutilasoci = 'S' THEN 'Asociado' ELSE 'Entidad' END AS pertenece");
    s.search.prp_encabezados = QStringLiteral("# Documento,Nombre del Asociado,Pertenece a");
    s.search.prp_anchos = QStringLiteral("150,195,150");
    s.search.prp_columnas = 3;
    s.search.prp_titbusqueda = QStringLiteral("Búsqueda de Documentos");
    s.printsOwn = true;
    return s;
}

void say(const QString& text) { Dialogs::current().message(text, kValidating, Dialogs::Icon::Information); }

}  // namespace

// With 260 characters whose 249th and 250th are blanks, the cut goes from 250 back to 248: the
// first part holds 248 characters and the second 12, beginning with the two blanks. An empty
// description gives two empty parts.
std::pair<QString, QString> crfpdocume::splitDescription(const QString& description) {
    // Texts are stored without trailing blanks: blanks just before the cut would be lost,
    // so the cut moves before them and they open the second part.
    const QString d = text::rtrim(description);
    // A shorter text starts with the cut at its own end. The test for cut > 0 comes first, so 250
    // leading blanks stop the loop at 0 and the whole text goes to the second part.
    qsizetype cut = qMin<qsizetype>(kFirstPart, d.size());
    while (cut > 0 && d.at(cut - 1).isSpace()) --cut;
    return {d.left(cut), d.mid(cut)};
}

// Nothing is put between the parts, since a blank at the cut is already the first character of the
// second. Trimming the right ends drops trailing blanks without touching that one.
QString crfpdocume::joinDescription(const QString& first, const QString& second) {
    return text::rtrim(first) + text::rtrim(second);
}

crfpdocume::crfpdocume(QWidget* parent) : CatalogueScreen(documentSpec(), parent) {
    setWindowTitle(QStringLiteral("Documentos Externos"));
    m_description = control<QPlainTextEdit>(QStringLiteral("edtdescripcion"));
    auto* member = control<txttexcarc>(kMemberBox);
    m_info = new botoninfoaso(member->parentWidget());
    m_info->setObjectName(QStringLiteral("botoninfoaso"));
    m_info->setPrp_nombobj(member);
    m_info->setText(QStringLiteral("Info."));
    m_info->setAutoDefault(false);
    m_info->setFixedWidth(m_info->fontMetrics().horizontalAdvance(m_info->text()) + 24);
    if (auto* row = qobject_cast<QHBoxLayout*>(member->parentWidget()->layout())) {
        row->addWidget(m_info);
        row->addStretch(1);
    }
    // Returning true lets the focus go on even when the id names no member; met_validsalvar is
    // what holds back the save in that case.
    setLeaveCheck(member, [this] {
        leaveMember();
        return true;
    });
    if (auto* button = findChild<QPushButton*>(QStringLiteral("cmdbuscaaso")))
        connect(button, &QPushButton::clicked, this, [this] { searchMember(); });
    auto* owner = control<optiongroupqx>(QStringLiteral("opgcutilasoci"));
    connect(owner, &optiongroupqx::userChanged, this, [this] { showOwner(isMemberDocument(), true, true); });
    // The code counts on memberWord giving the word with a blank at each end, for instance "
    // Asociado ": trimmed here, used whole inside messages, and without its last blank before a
    // colon.
    fields()->label(QStringLiteral("opgcutilasoci"))->setText(memberWord().trimmed() + u':');
}

bool crfpdocume::load() {
    Cursor types;
    // A failed read is reported and ends the load here, before the base load runs; otherwise the
    // type list is filled first.
    if (!readGuaranteeTypes(&types)) {
        prc_menerrorsql();
        return false;
    }
    control<cmbingrsql>(QStringLiteral("cmbccodigogar"))->setRowSource(types, {QStringLiteral("detalle")},
                                                                       QStringLiteral("ccodigogar"));
    return CatalogueScreen::load();
}

bool crfpdocume::isMemberDocument() const { return control<optiongroupqx>(QStringLiteral("opgcutilasoci"))->value() == 1; }

void crfpdocume::showOwner(bool member, bool editing, bool clear) {
    const QString word = memberWord();
    fields()->label(kMemberBox)->setText(QStringLiteral("Código del") + word.chopped(1) + u':');
    fields()->label(kEntityBox)->setText(QStringLiteral("Código"));
    fields()->label(kNameBox)->setText(member ? QStringLiteral("Nombre del") + word.chopped(1) + u':'
                                              : QStringLiteral("Descripción"));
    fields()->setShown(kMemberBox, member);
    fields()->setShown(kEntityBox, !member);
    auto* memberBox = control<txttexcarc>(kMemberBox);
    auto* entityBox = control<txttexcarc>(kEntityBox);
    auto* name = control<txttexcarc>(kNameBox);
    // Without clear the name survives: both owners share that box and the column cdescrient, so a
    // modify must keep what is stored.
    if (clear) {
        memberBox->clear();
        entityBox->clear();
        name->clear();
    }
    // The box of the other owner never holds a value.
    if (member) entityBox->clear();
    else memberBox->clear();
    if (!editing) {
        m_info->setEnabled(false);
        return;
    }
    fields()->setFieldEnabled(kMemberBox, member);
    m_info->setEnabled(member);
    fields()->setFieldEnabled(kEntityBox, !member);
    name->setEnabled(!member);
}

void crfpdocume::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& row = grp()->row();
    m_description->setPlainText(
        joinDescription(row.value(QStringLiteral("cdescripc1")).toString(), row.value(QStringLiteral("cdescripc2")).toString()));
    const bool member = row.value(kOwner).toString().trimmed() == u"S";
    // The layout follows the document; a browsed document keeps both codes as stored.
    const QString memberId = row.value(QStringLiteral("cidasociad")).toString(),
                  entity = row.value(QStringLiteral("ccodigoent")).toString();
    // The order matters: showOwner empties the other owner's box even without clear, so the stored
    // codes go in after it.
    showOwner(member, false, false);
    control<txttexcarc>(kMemberBox)->setValue(memberId);
    control<txttexcarc>(kEntityBox)->setValue(entity);
}

void crfpdocume::met_actuobjsinc() {
    auto* issued = control<txtfechas>(QStringLiteral("txtdfechadocu"));
    // Read before the base method runs and put back after it, so the new document begins with the
    // date last on screen; the due date begins empty.
    const QDate shown = issued->date();
    CatalogueScreen::met_actuobjsinc();
    issued->setDate(shown);
    control<txtfechas>(QStringLiteral("txtdfechavenc"))->clear();
    control<optiongroupqx>(QStringLiteral("opgcutilasoci"))->setValue(1);
    showOwner(true, true, true);
    setFocusTo(codeBox());
}

void crfpdocume::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    // The name and the owner's own code stay, while a code stored for the other owner is dropped:
    // a member's row with id 15 and entity 7 holds both in its boxes when browsed and keeps just
    // 15 on modify.
    showOwner(isMemberDocument(), true, false);
    auto* owner = control<optiongroupqx>(QStringLiteral("opgcutilasoci"));
    setFocusTo(owner->option(1));
}

void crfpdocume::leaveMember() {
    auto* member = control<txttexcarc>(kMemberBox);
    auto* name = control<txttexcarc>(kNameBox);
    const QString id = member->value().trimmed();
    if (id.isEmpty()) return;
    QString found;
    // The result has three cases: 1 is a member found, a negative number a failed read, and the
    // rest an id without a member, which leads to the search.
    const int r = memberName(id, QStringLiteral("cnombrecom"), &found);
    if (r == 1) {
        name->setValue(found);
        return;
    }
    name->clear();
    if (r < 0) {
        prc_menerrorsql();
        return;
    }
    // searchMember comes back here with the chosen id, and that second pass ends once the name is
    // found. After a cancelled search the unknown id stays, with the name already emptied above.
    searchMember();
}

bool crfpdocume::searchMember() {
    BusquedaSpec s;
    s.prp_nombtabla = QStringLiteral("asmaestras");
    s.prp_campollave = QStringLiteral("cidasociad");
    s.prp_tiposbusq = QStringLiteral("cidasociad,RTRIM(cnombrecom) AS cnombreaso");
    s.prp_encabezados = QStringLiteral("Código del Asociado,Nombre del Asociado");
    s.prp_anchos = QStringLiteral("150,345");
    s.prp_columnas = 2;
    s.prp_titbusqueda = QStringLiteral("Búsqueda de los Asociados");
    const std::optional<Value> key = BUSQUEDAS::pick(this, s);
    if (!key) return false;
    control<txttexcarc>(kMemberBox)->setValue(key->toString().trimmed());
    leaveMember();
    return true;
}

bool crfpdocume::met_validsalvar() {
    const auto empty = [this](const QString& column) { return fieldValue(column).toString().trimmed().isEmpty(); };
    // Starts as true and is cleared when the four checks of the chain all pass. The owner's checks
    // below run in either case and can set it again but not clear it.
    bool refused = true;
    if (code().isEmpty()) say(QStringLiteral("El # de Documento no puede quedar Vacío"));
    else if (empty(QStringLiteral("ccodigogar"))) say(QStringLiteral("El Cód. de Garantía no puede quedar Vacío"));
    else if (!control<txtfechas>(QStringLiteral("txtdfechadocu"))->date().isValid()) say(kDocumentDateEmpty);
    else if (!(control<txtdetalle>(QStringLiteral("txtnvalordocu"))->value() > Decimal()))
        say(QStringLiteral("El Valor del Documento debe ser mayor a Cero"));
    else refused = false;
    const QString word = memberWord();
    if (isMemberDocument()) {
        // The name is the member's: read again, so an id that names no member has none.
        const QString id = control<txttexcarc>(kMemberBox)->value().trimmed();
        QString name;
        // A failed read says nothing about the member, so the save stops at once, before any
        // message about a missing name.
        if (!id.isEmpty() && memberName(id, QStringLiteral("cnombrecom"), &name) < 0) {
            prc_menerrorsql();
            return false;
        }
        // Overwrites the box even with an empty result. With an empty id no read is made and name
        // stays empty, so both messages below appear.
        if (!id.isEmpty()) control<txttexcarc>(kNameBox)->setValue(name);
        if (name.isEmpty()) {
            say(QStringLiteral("El Nombre del") + word + QStringLiteral("no puede quedar Vacío"));
            refused = true;
        }
        if (id.isEmpty()) {
            say(QStringLiteral("El Código del") + word + QStringLiteral("no puede quedar Vacío"));
            refused = true;
        }
    } else {
        if (empty(QStringLiteral("cdescrient"))) {
            say(QStringLiteral("La Descripción de la Entidad no puede quedar Vacía"));
            refused = true;
        }
        if (empty(QStringLiteral("ccodigoent"))) {
            say(QStringLiteral("El Código de la Entidad no puede quedar Vacío"));
            refused = true;
        }
    }
    return !refused;
}

Value crfpdocume::columnValue(const QString& column) const {
    const QString c = column.toLower();
    if (c == u"cutilasoci") return Value(isMemberDocument() ? QStringLiteral("S") : QStringLiteral("N"));
    if (c == u"ccodigogar") return Value(zeroFilled(fieldValue(column).toString(), 4));
    if (c == u"cdescripc1" || c == u"cdescripc2") {
        // The whole text is split again for each of the two columns, so both parts come from the
        // same cut as long as the text does not change between the calls.
        const auto parts = splitDescription(m_description->toPlainText());
        return Value(c == u"cdescripc1" ? parts.first : parts.second);
    }
    // Exactly one of the two codes is kept: the one of the owner chosen.
    if (c == u"cidasociad" && !isMemberDocument()) return Value(QString());
    if (c == u"ccodigoent" && isMemberDocument()) return Value(QString());
    return CatalogueScreen::columnValue(column);
}

void crfpdocume::onPrint() { printLoanDocuments(kScreen, session(), this); }
