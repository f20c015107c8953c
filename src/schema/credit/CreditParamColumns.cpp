#include "CreditParamColumns.h"

namespace schema::credit {

namespace {

// Builders of the table's rows.
struct P {
    ParamColumn c;
    P(ColumnDef d, int page) { c.def = std::move(d); c.page = page; }
    P& role(ParamRole r) { c.role = r; return *this; }
    P& counter() { return role(ParamRole::Counter); }
    P& passed() { return role(ParamRole::Passed); }
    P& readOnly() { return role(ParamRole::ReadOnly); }
    P& fixedAs(const Value& v) { c.role = ParamRole::Fixed; c.fixed = v; return *this; }
    P& clients(const QStringList& codes) { c.condition = ParamCondition::Client; c.clients = codes; return *this; }
    P& when(const char* sw) { c.condition = ParamCondition::Switch; c.switchName = QString::fromLatin1(sw); return *this; }
    operator ParamColumn() const { return c; }
};

ColumnDef t(const char* n, int w) { return text(QString::fromLatin1(n), w); }
ColumnDef f(const char* n) { return flag(QString::fromLatin1(n)); }
ColumnDef w(const char* n) { return whole(QString::fromLatin1(n)); }
ColumnDef big(const char* n) { return bigWhole(QString::fromLatin1(n)); }
ColumnDef a(const char* n, int precision = 18, int scale = 2) { return amount(QString::fromLatin1(n), precision, scale); }
ColumnDef d(const char* n) { return timestamp(QString::fromLatin1(n)); }

constexpr int kAccount = 35;
constexpr int kLayout = 50;

std::vector<ParamColumn> build() {
    std::vector<ParamColumn> v;
    auto add = [&v](std::initializer_list<P> rows) { for (const P& r : rows) v.push_back(r); };
    // Page 1 "Generales": numbering and rates.
    add({P(w("nconsecope"), 1).counter(), P(w("nconsecsol"), 1).counter(), P(f("cincresoli"), 1),
         P(big("nconsesole"), 1).counter(), P(a("ntasarefer", 9, 2), 1), P(a("ntasapiso", 9, 2), 1),
         P(d("dfechapltp"), 1), P(f("cusatpxlin"), 1), P(f("cpisoxoper"), 1)});
    // Arrears and interest.
    add({P(w("ndias_mora"), 1), P(f("cmoraforma"), 1), P(f("cunidiamas"), 1), P(f("capliconlb"), 1),
         P(t("ccondlabor", 2), 1), P(f("cmorasaldo"), 1), P(f("cmoracuota"), 1), P(w("ndiaintnoc"), 1),
         P(f("cmuestmoro"), 1), P(w("ndiasmoros"), 1), P(f("cencocuota"), 1).when("cuotae"),
         P(w("ncuotaenco"), 1).when("cuotae")});
    // Refinancing.
    add({P(w("ndiasrefun"), 1), P(f("cplatraref"), 1), P(t("ccodconcep", 4), 1), P(t("cconanuref", 4), 1),
         P(f("cnocobrint"), 1), P(f("cintsobsol"), 1), P(f("ccargrefun"), 1), P(f("caplicance"), 1),
         P(f("ccalrefund"), 1), P(f("cvalirefun"), 1)});
    // Requests and approval.
    add({P(f("ccredimoro"), 1), P(f("caprprevia"), 1), P(f("cconsevain"), 1), P(f("comigarsol"), 1),
         P(f("cemidocobl"), 1), P(w("nnumfianza"), 1), P(f("cmodsalari"), 1), P(f("cmodsalnet"), 1),
         P(f("cmodtelefo"), 1), P(f("cblocresol"), 1), P(f("cvalidimpr"), 1),
         P(t("ccorreoadi", 100), 1).when("correoadicio")});
    // Other settings.
    add({P(f("cvisuacarg"), 1), P(f("cutilopera"), 1), P(f("cverlinrev"), 1), P(f("cutidesemb"), 1),
         P(f("cdissobpla"), 1), P(f("cusarancrl"), 1), P(a("nmtorangmi"), 1), P(a("nmtorangma"), 1),
         P(f("cgestixlin"), 1), P(t("ccodigoges", 4), 1), P(t("codgesarre", 4), 1), P(t("ccodtipacc", 4), 1),
         P(t("ccodcustod", 4), 1), P(t("cforordcom", kLayout), 1), P(t("ccoddedpri", 4), 1),
         P(t("cproddesem", 4), 1), P(t("ccodmovimi", 4), 1), P(t("ccodmovanu", 4), 1), P(t("ctipmovrel", 4), 1),
         P(t("cconcenorm", 4), 1), P(t("cconcerapi", 4), 1), P(t("cconcanupl", 4), 1), P(t("ctipasignp", 3), 1),
         P(t("ctipasidif", 3), 1), P(f("cusafonlin"), 1).when("fonlin"), P(d("dfecinifon"), 1).when("fonlin"),
         P(f("cinteprodu"), 0).passed(), P(f("ccancprove"), 0).passed()});
    // Page 2 "Valores Predeterminados".
    add({P(t("cmodcalcin", 2), 2), P(f("cintereflu"), 2), P(f("ctasarevis"), 2), P(w("nperiorevi"), 2),
         P(t("cajustarev", 1), 2), P(f("cdiscreglo"), 2), P(f("cdistiempo"), 2), P(f("ccrerevolu"), 2),
         P(f("cdesemprog"), 2), P(f("ccuotacrec"), 2), P(f("cpagpoliza"), 0).passed(), P(f("cguardfact"), 2),
         P(a("ndevalmone", 12, 4), 2), P(f("cusaconsga"), 2), P(a("nconsegara", 18, 4), 2).counter(),
         P(a("nmontalert"), 2), P(t("cmenrefaut", 250), 2).when("mensrefuauto"), P(t("cindcierre", 1), 2),
         P(f("cestadoact"), 2), P(f("cestadoren"), 2), P(f("cestadoliq"), 2), P(t("ctipasient", 3), 2),
         P(t("ctipasianu", 3), 2)});
    for (const char* acc : {"ccuentinte", "ccuentmora", "ccuentacxc", "ccuentadxc", "ccuentacxp", "cinterxcob",
                            "ccuentaicp", "ccuentaaig", "ccuentadcc"})
        v.push_back(P(t(acc, kAccount), 2));
    add({P(f("ctransandb"), 2), P(f("ctransache"), 2), P(f("ctransagir"), 2), P(f("ctransacxp"), 2),
         P(f("ctransapro"), 2)});
    add({P(f("caplasiban"), 0).fixedAs(Value("N")), P(f("cgenasicon"), 0).fixedAs(Value("S")),
         P(a("nintermora", 9, 2), 0).fixedAs(Value(0)), P(t("ccuentapol", kAccount), 0).fixedAs(Value(""))});
    // Page 3 "Conceptos y parámetros emisión de créditos".
    for (const char* fl : {"cemidatins", "cemiproduc", "cmuesdeduc", "cemicargos", "cemiopedeu", "cemiopefia",
                           "cemiprofia", "cemifiadeu", "cemifiafia", "cfiadresum", "cemidispon", "cemirefina",
                           "cemigarpre", "cemigarhip", "cemiotrgar", "cemidester", "cemiproved", "cemifirmas",
                           "cemicanfia", "cindatraso", "cdeceroref"})
        v.push_back(P(f(fl), 3));
    add({P(f("cvisoatras"), 3).clients({"0233"}), P(f("cutilranma"), 3).clients({"0186"})});
    for (const char* c : {"cconceadel", "cconcefiad", "cconcefian", "cconceterc", "cconanufia", "cconanucxa",
                          "cconanfian", "cconanuter", "cconincsal", "cconincapr", "cconcuocre", "ccondesben",
                          "cconanudes", "ccodconce1", "ccodcoinad"})
        v.push_back(P(t(c, 4), 3));
    add({P(t("ctipasicuo", 3), 3), P(t("creposolic", kLayout), 3), P(t("crepoadici", kLayout), 3),
         P(t("creptracre", kLayout), 3), P(t("crepoaprob", kLayout), 3), P(t("creporapid", kLayout), 3),
         P(t("crdescripc", 500), 3), P(t("cleyencomp", 1000), 3), P(t("crcomentra", 240), 3).clients({"0336"}),
         P(w("nconsecuac"), 3).counter(), P(a("nsalminsem"), 3), P(a("nsalminqui"), 3),
         P(a("nfianzatop"), 3).clients({"0233"}), P(t("crcantfirm", 1), 3).clients({"0048"})});
    // Page 4 "Disponible, Capacidad de Pago y otros".
    for (const char* fl : {"cutisolest", "cutisolecr", "cuticuocap", "cdisvalcon", "cglosalbru", "cplandispo",
                           "cinirapdis", "cconsicuot", "cinctieglo", "cmaxnormal", "cnouplatra"})
        v.push_back(P(f(fl), 4));
    add({P(f("cautomanco"), 0).passed(), P(f("cconcreddi"), 4).when("interfech"),
         P(f("ccamliauto"), 4).when("ccamliauto"), P(w("ndiascamli"), 4).when("ccamliauto"),
         P(a("nporceneto", 5, 2), 4), P(a("nporsalbru", 5, 2), 4), P(a("nporsalnet", 5, 2), 4),
         P(a("nporcedisp", 5, 2), 4), P(a("nsobcreglo"), 4).clients({"0073"}), P(a("nsobcrelin"), 4).clients({"0073"}),
         P(f("cfecvencgl"), 4).clients({"0444"}), P(t("ccodilingl", 10), 4).clients({"0444"}),
         P(d("dfechvengl"), 4).clients({"0444"}), P(t("ccomenapro", 250), 4).when("comentariocr")});
    // Page 5 "Base Devengado". The last daily closing is set by the closing itself: shown,
    // never written back (a save would otherwise rewind a closing run meanwhile).
    add({P(d("dpercierrd"), 5).readOnly(), P(f("cfechaflex"), 5), P(t("ctipasienc", 3), 5), P(t("ctipasienr", 3), 5),
         P(f("cgenerarpr"), 5), P(f("cgenerarid"), 5), P(a("ndiascambi", 5, 2), 5), P(f("cindimpiva"), 5),
         P(a("nbaseimp", 5, 2), 5), P(a("nimpiva", 5, 2), 5), P(t("ccuentaiva", kAccount), 5), P(f("cregistrad"), 5),
         P(t("ctipdeveng", 3), 5), P(f("cresumedev"), 0).passed(), P(d("dfecinidev"), 5).when("accrual"),
         P(t("cstapladev", 1), 5).when("accrual"), P(f("cnomoradia"), 5).when("accrual"),
         P(w("ndiasnodev"), 5).when("accrual"), P(t("ctipdevrev", 3), 5).when("accrual"),
         P(f("crecdevpla"), 5).when("recdevpla"), P(t("cpefrebaex", 1), 5)});
    // Read with the row, neither shown nor written.
    add({P(t("cmodaplipa", 1), 0).readOnly(), P(t("cfrecierre", 1), 0).readOnly(), P(d("dultcierre"), 0).readOnly(),
         P(t("ccoddeducc", 4), 0).readOnly(), P(t("cconcepchk", 4), 0).readOnly()});
    return v;
}

}  // namespace

const std::vector<ParamColumn>& paramColumns() {
    static const std::vector<ParamColumn> columns = build();
    return columns;
}

const std::vector<ColumnDef>& paramColumnDefs() {
    static const std::vector<ColumnDef> defs = [] {
        std::vector<ColumnDef> d;
        for (const ParamColumn& c : paramColumns()) d.push_back(c.def);
        return d;
    }();
    return defs;
}

const ParamColumn* paramColumn(const QString& name) {
    for (const ParamColumn& c : paramColumns())
        if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const QStringList& surplusMonths() {
    static const QStringList months{QStringLiteral("nenero"),  QStringLiteral("nfebrero"),   QStringLiteral("nmarzo"),
                                    QStringLiteral("nabril"),  QStringLiteral("nmayo"),      QStringLiteral("njunio"),
                                    QStringLiteral("njulio"),  QStringLiteral("nagosto"),    QStringLiteral("nsetiembre"),
                                    QStringLiteral("noctubre"), QStringLiteral("nnoviembre"), QStringLiteral("ndiciembre")};
    return months;
}

const std::vector<ColumnDef>& surplusColumnDefs() {
    static const std::vector<ColumnDef> defs = [] {
        std::vector<ColumnDef> d{text(QStringLiteral("ccodigolin"), 10)};
        for (const QString& m : surplusMonths()) d.push_back(amount(m, 9, 4));
        d.push_back(timestamp(QStringLiteral("dfecfinint")));
        d.push_back(text(QStringLiteral("ccodigocar"), 4));
        d.push_back(text(QStringLiteral("ctipasient"), 3));
        d.push_back(timestamp(QStringLiteral("dfecalcint")));
        return d;
    }();
    return defs;
}

}  // namespace schema::credit
