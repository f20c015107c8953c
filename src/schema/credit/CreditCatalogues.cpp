#include "CreditCatalogues.h"

namespace schema::credit {

namespace {

// nmontome01 .. nmontome12 or nsaldome01 .. nsaldome12.
std::vector<ColumnDef> months(const QString& prefix) {
    std::vector<ColumnDef> out;
    for (int m = 1; m <= 12; ++m) out.push_back(amount(prefix + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')), 13, 2));
    return out;
}

std::vector<ColumnDef> joined(std::initializer_list<std::vector<ColumnDef>> parts) {
    std::vector<ColumnDef> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// A record that names a catalogue item, as a stub of the columns the delete rules read.
Step pairTable(const QString& table, const ColumnDef& item) {
    return ensureTable(table, {text(QStringLiteral("ccodigolin"), 10), item},
                       {QStringLiteral("ccodigolin"), item.name});
}

Step lookupIndex(const QString& table, const QString& column) {
    return ensureIndex(QStringLiteral("ix_%1_%2").arg(table, column), table, {column});
}

const std::vector<ColumnDef>& conceptColumns() {
    // The own counter holds every value its box takes (ten digits).
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("ccodconcep"), 4),   text(QStringLiteral("cdetaconce"), 30),
        flag(QStringLiteral("cnormaglob"), u'S'), bigWhole(QStringLiteral("nconsecnom")),
        text(QStringLiteral("ccuentacon"), 35),  text(QStringLiteral("cnumeconse"), 10),
        timestamp(QStringLiteral("dfechacrea")), timestamp(QStringLiteral("dfechamodi")),
        flag(QStringLiteral("cmodicuent")),      text(QStringLiteral("cobservaci"), 250),
    };
    return c;
}

const std::vector<ColumnDef>& guaranteeTypeColumns() {
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("ccodigogar"), 4),    text(QStringLiteral("cdetagaran"), 30),
        amount(QStringLiteral("nvalorprop"), 5, 2), flag(QStringLiteral("cdocunegoc"), u'S'),
        timestamp(QStringLiteral("dfechacrea")),  timestamp(QStringLiteral("dfechamodi")),
        // The class of guarantee ("P", "H", "O"); kept by other means, never by the
        // guarantee-types screen.
        text(QStringLiteral("cclasegara"), 1),
    };
    return c;
}

const std::vector<ColumnDef>& levelColumns() {
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("ccodigorga"), 2),     text(QStringLiteral("cdetaorgan"), 40),
        amount(QStringLiteral("nmontomini"), 14, 2), amount(QStringLiteral("nmontomaxi"), 14, 2),
        timestamp(QStringLiteral("dfechacrea")),   timestamp(QStringLiteral("dfechamodi")),
        flag(QStringLiteral("cmanejacta")),        whole(QStringLiteral("nconseacta")),
        flag(QStringLiteral("cmanejapor")),        flag(QStringLiteral("cexcedepla")),
    };
    return c;
}

const std::vector<ColumnDef>& requirementColumns() {
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("ccodigoreq"), 4),   text(QStringLiteral("cdetarequi"), 50),
        whole(QStringLiteral("nprioridad")),     timestamp(QStringLiteral("dfechacrea")),
        timestamp(QStringLiteral("dfechamodi")), flag(QStringLiteral("csoliciweb")),
        flag(QStringLiteral("cpermidocu")),      flag(QStringLiteral("CDocuEnDig")),
    };
    return c;
}

const std::vector<ColumnDef>& fundSourceColumns() {
    static const std::vector<ColumnDef> c = joined({
        {text(QStringLiteral("ccodifuent"), 3), text(QStringLiteral("cdetafuent"), 30),
         text(QStringLiteral("cdondevali"), 1, QStringLiteral("A")), timestamp(QStringLiteral("dfechacrea")),
         timestamp(QStringLiteral("dfechamodi"))},
        months(QStringLiteral("nmontome")),
        months(QStringLiteral("nsaldome")),
        {flag(QStringLiteral("cvalgensol")), flag(QStringLiteral("cvalaprsol"))},
    });
    return c;
}

const std::vector<ColumnDef>& statusColumns() {
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("cstatuscre"), 3), text(QStringLiteral("cdetastatu"), 30),
        flag(QStringLiteral("cexclucart"), u'S'),
    };
    return c;
}

const std::vector<ColumnDef>& lineGroupColumns() {
    static const std::vector<ColumnDef> c = {text(QStringLiteral("ccodiclasi"), 3), text(QStringLiteral("cdetaclasi"), 30)};
    return c;
}

const std::vector<ColumnDef>& loanRequestColumns() {
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("cnumsolici"), 20),     text(QStringLiteral("cidasociad"), 20),
        text(QStringLiteral("ccodigolin"), 10),     text(QStringLiteral("cstatuscre"), 3),
        whole(QStringLiteral("nstatusoli"), 1),     timestamp(QStringLiteral("dfesolicre")),
        date(QStringLiteral("dfechaform")),         amount(QStringLiteral("nprincsoli")),
        amount(QStringLiteral("nmontoapro")),       amount(QStringLiteral("nmontrefun")),
        amount(QStringLiteral("ncuotapres")),       amount(QStringLiteral("ntasainter"), 9, 4),
        whole(QStringLiteral("nnumcuotas")),        text(QStringLiteral("cnumoperac"), 20),
        text(QStringLiteral("ccodigousu"), 10),     text(QStringLiteral("ccomentari"), 250),
        text(QStringLiteral("ccodigocat"), 10),
    };
    return c;
}

std::vector<Step> catalogueSteps() {
    const QString conceptCode = QStringLiteral("ccodconcep"), guarantee = QStringLiteral("ccodigogar"),
                  requirement = QStringLiteral("ccodigoreq"), source = QStringLiteral("ccodifuent"),
                  status = QStringLiteral("cstatuscre"), group = QStringLiteral("ccodiclasi");
    const std::vector<ColumnDef> offeredGuarantee = {text(QStringLiteral("cnumsolici"), 10), text(guarantee, 4),
                                                     text(QStringLiteral("cclasegara"), 1)};
    const std::vector<ColumnDef> guaranteeDocument = {text(QStringLiteral("cnumoperac"), 20),
                                                      text(QStringLiteral("cpertenece"), 20), text(guarantee, 4)};
    const std::vector<ColumnDef> transaction = {text(conceptCode, 4), bigWhole(QStringLiteral("nnumconsec"))};
    const QStringList requestKey = {QStringLiteral("cnumsolici"), guarantee};

    std::vector<Step> s = {
        // The catalogues.
        ensureTable(QStringLiteral("crconcepto"), conceptColumns(), {conceptCode}),
        ensureTable(QStringLiteral("crcodgaran"), guaranteeTypeColumns(), {guarantee}),
        ensureTable(QStringLiteral("crcodorgan"), levelColumns(), {QStringLiteral("ccodigorga")}),
        ensureTable(QStringLiteral("cranalista"),
                    {text(QStringLiteral("ccodigorga"), 2), text(QStringLiteral("ccodigousu"), 10)},
                    {QStringLiteral("ccodigorga"), QStringLiteral("ccodigousu")}),
        ensureTable(QStringLiteral("crcodrequi"), requirementColumns(), {requirement}),
        ensureTable(QStringLiteral("crfuenrecu"), fundSourceColumns(), {source}),
        ensureTable(QStringLiteral("crstatcred"), statusColumns(), {status}),
        ensureTable(QStringLiteral("crclasilin"), lineGroupColumns(), {group}),
        // Loan requests and the guarantees they offer.
        ensureTable(QStringLiteral("crsolicred"), loanRequestColumns(), {QStringLiteral("cnumsolici")}),
        ensureTable(QStringLiteral("crhsolicre"), loanRequestColumns(), {QStringLiteral("cnumsolici")}),
        ensureTable(QStringLiteral("crgaransol"), offeredGuarantee, requestKey),
        ensureTable(QStringLiteral("crhgarasol"), offeredGuarantee, requestKey),
        // Records of other subsystems, as far as the delete rules read them; their own
        // areas complete them.
        ensureTable(QStringLiteral("crgarantia"), guaranteeDocument),
        ensureTable(QStringLiteral("crhgaranti"), guaranteeDocument),
        ensureTable(QStringLiteral("crregitran"), transaction),
        ensureTable(QStringLiteral("crhregitra"), transaction),
        ensureTable(QStringLiteral("crcodlinea"),
                    {text(QStringLiteral("ccodigolin"), 10), text(group, 3), text(source, 3, QStringLiteral("000"))},
                    {QStringLiteral("ccodigolin")}),
        pairTable(QStringLiteral("crconcxlin"), text(conceptCode, 4)),
        pairTable(QStringLiteral("crgaraxlin"), text(guarantee, 4)),
        pairTable(QStringLiteral("crrequxlin"), text(requirement, 4)),
        pairTable(QStringLiteral("crrecuxlin"), text(source, 3)),
        addColumns(QStringLiteral("crprestamo"), {text(status, 3)}),
        addColumns(QStringLiteral("crhprestam"), {text(status, 3)}),
    };
    // The look-ups of the delete rules and of the requirements' priority.
    const std::pair<const char*, QString> lookups[] = {
        {"crconcxlin", conceptCode}, {"crregitran", conceptCode},  {"crhregitra", conceptCode},   {"crgaraxlin", guarantee},
        {"crgaransol", guarantee}, {"crgarantia", guarantee}, {"crhgaranti", guarantee}, {"crhgarasol", guarantee},
        {"crrequxlin", requirement}, {"crrecuxlin", source}, {"crcodlinea", source},  {"crcodlinea", group},
        {"crhsolicre", status},  {"crhprestam", status},   {"crprestamo", status},    {"crsolicred", status},
        {"crcodrequi", QStringLiteral("nprioridad")},
    };
    for (const auto& [table, column] : lookups) s.push_back(lookupIndex(QString::fromLatin1(table), column));
    return s;
}

}  // namespace schema::credit
