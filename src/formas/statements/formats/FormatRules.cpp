/*
 * Turns a statement format, the client and the options of a run into an ordered list of steps,
 * without carrying any of them out. dispatchPlan walks the table kRules from top to bottom and
 * joins the steps of every row whose condition holds, so several rows can add to one plan and the
 * order of the rows is part of the rules. The small builders at the top make the steps, and the
 * rows read nothing but the DispatchInputs given. paperLayout is a separate decision that takes a
 * layout name and may replace it or return an empty one, and prepName gives the text name of a
 * preparation.
 */
#include "FormatRules.h"

#include "schema/statements/FormatRoutines.h"

#include <algorithm>

namespace statements {

namespace {

using K = DispatchStep::Kind;
using In = DispatchInputs;

DispatchStep layout(const char* name) { return {K::Layout, QString::fromLatin1(name)}; }
DispatchStep retain(const char* kinds) { return {K::Retain, QString::fromLatin1(kinds)}; }
DispatchStep prep(Prep p) { return {K::Prepare, {}, p}; }
DispatchStep order(const char* columns) { return {K::Order, QString::fromLatin1(columns)}; }
// Prep::Notes only fills the third place here, so that the number lands in the fourth; the kind is
// what tells this step from a preparation.
DispatchStep route(K kind, int number = 0) { return {kind, {}, Prep::Notes, number}; }
const DispatchStep kEmail{K::Email};
const DispatchStep kSummaryEmail{K::SummaryEmail};
const DispatchStep kPageCounter{K::PageCounter};
const DispatchStep kPageOne{K::PageOne};

bool client(const In& in, const char* code) { return in.installation.isClient({code}); }
bool among(int format, std::initializer_list<int> formats) { return std::find(formats.begin(), formats.end(), format) != formats.end(); }
bool detailed(const In& in) { return among(in.format, {1, 29, 30, 39, 44}); }
// Format 45 goes through rule 5 at every client but 0294, 0240 and 0164.
bool viaRule5(const In& in) {
    return in.format == 5 || (in.format == 45 && !in.installation.isClient({"0294", "0240", "0164"}));
}
const char* imageOr(const In& in, const char* otherwise) { return in.imagePath ? "dereestct4" : otherwise; }
// The notes of formats 31 and 32: at client 0210 only with "Emitir  Mensaje".
DispatchPlan notes(const In& in) {
    return !client(in, "0210") || in.message ? DispatchPlan{prep(Prep::Notes)} : DispatchPlan{};
}

// One row of the rules: when it applies, and its steps. Rows apply in order; a later
// layout replaces an earlier one.
struct Rule {
    // The conditions and steps are lambdas without captures, as plain function pointers require,
    // so a row can depend only on the inputs passed to it.
    const char* rule;
    bool (*applies)(const In&);
    DispatchPlan (*steps)(const In&);
};

// Format 1 at client 0010 shows how rows add up: 2.1 gives OtherGuaranteesFollow, 2.2 gives
// Capacity0010 and DEREEstCta, 2.4 gives dereestctc and ForeignCredits0010, and 2.8 gives the
// e-mail step and Affiliation. Of the two layouts the later, dereestctc, counts, so moving a row
// can change the layout printed.
const Rule kRules[] = {
    // 1: formats 2, 8 and 41.
    {"1", [](const In& in) { return among(in.format, {2, 8, 41}); },
     [](const In& in) {
         // For format 41 the two preparations come ahead of the retain step, which all three
         // formats share.
         DispatchPlan p;
         if (in.format == 41) p = {prep(Prep::ContributionsAsGuarantees), prep(Prep::Guarantors)};
         p.push_back(retain("PDXW"));
         p.push_back(layout(in.format == 2 ? "derectasin" : in.format == 8 ? "derectasi2" : "derectasi3"));
         p.push_back(kEmail);
         return p;
     }},
    // 2: formats 1, 29, 30, 39 and 44, step by step.
    {"2.1", detailed, [](const In&) { return DispatchPlan{prep(Prep::OtherGuaranteesFollow)}; }},
    {"2.2 0210", [](const In& in) { return detailed(in) && client(in, "0210"); },
     [](const In&) {
         return DispatchPlan{prep(Prep::Notes0210), prep(Prep::Columns0210), layout("dereestc31"), prep(Prep::Met0210)};
     }},
    {"2.2", [](const In& in) { return detailed(in) && !client(in, "0210"); },
     [](const In& in) {
         // Format 39 is tested before the clients, so it takes DEREEstC40 at 0183 as well and gets
         // no Capacity0010 step at 0010. Rows further down may still replace the layout.
         if (in.format == 39) return DispatchPlan{layout("DEREEstC40")};
         if (client(in, "0183")) return DispatchPlan{layout("dereestc62")};
         DispatchPlan p;
         if (client(in, "0010")) p.push_back(prep(Prep::Capacity0010));
         p.push_back(layout("DEREEstCta"));
         return p;
     }},
    {"2.3", [](const In& in) { return in.format == 1 && client(in, "0040") && in.installation.hasColumn("crcodlinea", "cpercondis"); },
     [](const In&) { return DispatchPlan{prep(Prep::FrozenLines0040), layout("dereestctb")}; }},
    {"2.4", [](const In& in) { return detailed(in) && client(in, "0010"); },
     [](const In&) { return DispatchPlan{layout("dereestctc"), prep(Prep::ForeignCredits0010)}; }},
    {"2.5", [](const In& in) { return among(in.format, {29, 30}); },
     [](const In& in) { return DispatchPlan{prep(Prep::Observation), layout(in.format == 29 ? "DEREEstC29" : "dereestc30")}; }},
    {"2.6", [](const In& in) { return in.format == 1 && client(in, "0191"); },
     [](const In&) { return DispatchPlan{layout("dereestc43")}; }},
    {"2.7", [](const In& in) { return in.format == 44; },
     [](const In&) { return DispatchPlan{prep(Prep::AppliedInstalments), layout("dereestc45")}; }},
    {"2.8", detailed,
     [](const In& in) {
         // This row closes the detailed formats, after the rows that may change the layout. At
         // client 0210 with e-mail, Met0210 is in the plan a second time, directly before the
         // e-mail step.
         DispatchPlan p;
         if (client(in, "0210") && in.email) p.push_back(prep(Prep::Met0210));
         p.push_back(kEmail);
         p.push_back(prep(Prep::Affiliation));
         return p;
     }},
    // 3: format 3.
    {"3", [](const In& in) { return in.format == 3; },
     [](const In& in) {
         DispatchPlan p{layout("dereestct2")};
         if (client(in, "0040")) p.push_back(prep(Prep::Seniority0040));
         p.push_back(kEmail);
         return p;
     }},
    {"4", [](const In& in) { return in.format == 22; }, [](const In&) { return DispatchPlan{layout("dereestc21"), kEmail}; }},
    // 5: format 5 and most clients' format 45.
    {"5", viaRule5,
     [](const In& in) {
         // Client E018 leaves here, for format 5 as well as 45, with neither the availability
         // flags nor an e-mail step.
         if (client(in, "E018")) return DispatchPlan{prep(Prep::InstalmentDetailE018), layout("dereestc46")};
         DispatchPlan p{prep(Prep::AvailabilityFlags)};
         if (in.format == 45 && client(in, "0274")) {
             // Format 45 at client 0274 ends with the character route and has no layout step; its
             // format 5 goes on to the ordinary layout below.
             p.push_back(route(K::Character, 3));
             return p;
         }
         // With imagePath set the layout is dereestct4 and the monthly terms are left out.
         // Otherwise they come last before the e-mail step, after the grouping and the retain
         // step.
         if (in.format == 45 && client(in, "0186")) {
             p.push_back(layout(imageOr(in, "dereestctE")));
             p.push_back(prep(Prep::Grouped0186));
             p.push_back(retain("PD"));
             if (in.printingHouse) p.push_back(route(K::PrintingHouse, 3));
             // The monthly terms need FUN_COBROS_TraePlazoMensualCreditoAsoc_Filter.
             if (!in.imagePath && in.installation.hasProcedure(QString::fromLatin1(schema::kMonthlyTermFunction)))
                 p.push_back(prep(Prep::MonthlyTerms0186));
         } else {
             p.push_back(layout(imageOr(in, "dereestct1")));
         }
         // Format 45 at client 0287 also passes through here, and row 6 then adds its own steps:
         // the plan has this e-mail step first, and dereestct47 and ChargeOnGuaranteed after it.
         p.push_back(kEmail);
         return p;
     }},
    {"6", [](const In& in) { return in.format == 45 && client(in, "0287"); },
     [](const In&) { return DispatchPlan{layout("dereestct47"), prep(Prep::ChargeOnGuaranteed)}; }},
    {"7", [](const In& in) { return in.format == 45 && client(in, "0164"); },
     [](const In&) { return DispatchPlan{layout("dereestc47"), prep(Prep::ChargeOnGuaranteed), prep(Prep::SideBySide0164)}; }},
    {"8", [](const In& in) { return in.format == 45 && client(in, "0240"); },
     [](const In&) {
         // Format 45 at client 0240 is kept out of rule 5 by viaRule5, so these steps are its
         // whole plan, without an e-mail step.
         return DispatchPlan{prep(Prep::ChargeOnGuaranteed), prep(Prep::MovementValues0240), kPageOne, layout("dereestc60")};
     }},
    {"9", [](const In& in) { return in.format == 21; },
     [](const In& in) { return DispatchPlan{prep(Prep::AvailabilityFlags), layout(imageOr(in, "dereestc22")), kEmail}; }},
    {"10", [](const In& in) { return in.format == 6; },
     [](const In& in) { return DispatchPlan{layout(in.printLocation ? "DEREEsCt10" : "DEREEstCt6"), kEmail}; }},
    {"11", [](const In& in) { return in.format == 9; },
     [](const In& in) {
         // Pensions are tested before the client, so client 0208 with pensions gets dereestc42 and
         // not dereestc81.
         return DispatchPlan{prep(client(in, "0287") ? Prep::ChargeOnOwn : Prep::ChargeOnGuaranteed), kPageOne,
                             layout(in.pensions ? "dereestc42" : client(in, "0208") ? "dereestc81" : "dereestct8"), kEmail};
     }},
    {"12", [](const In& in) { return in.format == 10; },
     [](const In&) { return DispatchPlan{prep(Prep::LatestAmortisation), layout("dereestct11"), kEmail}; }},
    {"13", [](const In& in) { return in.format == 12; },
     [](const In& in) {
         DispatchPlan p{prep(Prep::BasicFlag),
                        layout(client(in, "0082") && in.email && in.pensions ? "dereestc41" : "dereestct12")};
         // The arrears status needs Fun_Sel_Estatus_Asociado_Key.
         if (client(in, "0067") && in.installation.hasProcedure(QString::fromLatin1(schema::kMemberStatusFunction)))
             p.push_back(prep(Prep::ArrearsStatus0067));
         // Without e-mail a second layout step follows, which replaces the first: pensions then
         // give dereestc41 at whatever client. With e-mail the first layout stands, so pensions
         // give dereestc41 only at client 0082 and dereestct12 elsewhere.
         p.push_back(in.email ? kEmail : layout(in.pensions ? "dereestc41" : "dereestct12"));
         return p;
     }},
    {"14", [](const In& in) { return in.format == 38; },
     [](const In&) { return DispatchPlan{prep(Prep::BasicFlag), layout("dereestc39"), kEmail}; }},
    {"15", [](const In& in) { return in.format == 13; },
     [](const In& in) { return DispatchPlan{prep(Prep::BasicFlag), layout(in.printLocation ? "DEREEstCt14" : "DEREEstCt13"), kEmail}; }},
    {"16", [](const In& in) { return in.format == 14; },
     [](const In&) { return DispatchPlan{prep(Prep::OtherGuaranteesFollow), layout("dereestct15"), kEmail}; }},
    {"17", [](const In& in) { return in.format == 15; },
     [](const In& in) {
         return DispatchPlan{retain(client(in, "0272") ? "PDQK" : "PDQ"), kPageCounter,
                             layout(client(in, "0094") ? "dereestc16" : client(in, "0272") ? "dereestc44" : "dereestc27"),
                             kSummaryEmail};
     }},
    {"18", [](const In& in) { return in.format == 37; }, [](const In&) { return DispatchPlan{kPageCounter, layout("dereestct38"), kEmail}; }},
    {"19", [](const In& in) { return in.format == 16; },
     [](const In& in) {
         // Clients 0122 and 0171 get no retain step.
         DispatchPlan p;
         if (!in.installation.isClient({"0122", "0171"})) p.push_back(retain("PD"));
         p.push_back(layout("dereestc17"));
         p.push_back(kEmail);
         return p;
     }},
    {"20", [](const In& in) { return in.format == 17; },
     [](const In&) { return DispatchPlan{retain("PDT"), kPageCounter, layout("dereestc18"), kSummaryEmail}; }},
    {"21", [](const In& in) { return in.format == 23; },
     [](const In& in) {
         // Three cases come out of these two flags. Without the printing house the plan has the
         // retain step and ends in e-mail; with it and an item23 beginning "ORTAMUVELA" it has the
         // retain step and ends in route 1; with it and another item23 there is no retain step and
         // it ends in route 2.
         const bool ortamuvela = in.item23.startsWith(QLatin1String("ORTAMUVELA"));
         DispatchPlan p;
         if (!in.printingHouse || ortamuvela) p.push_back(retain("PDT"));
         p.insert(p.end(), {kPageCounter, layout("dereestc23"), prep(Prep::StatementKind)});
         p.push_back(!in.printingHouse ? kEmail : route(K::PrintingHouse, ortamuvela ? 1 : 2));
         return p;
     }},
    {"22", [](const In& in) { return in.format == 18; },
     [](const In&) { return DispatchPlan{prep(Prep::OtherGuaranteesOff), layout("dereestc19"), kEmail}; }},
    {"23", [](const In& in) { return in.format == 20; },
     [](const In&) { return DispatchPlan{retain("PDZ"), order("tipo_a,grupo,operacion,dfecha"), kPageOne, layout("dereestct20"), kEmail}; }},
    {"24", [](const In& in) { return in.format == 26; },
     [](const In&) { return DispatchPlan{kPageCounter, layout("dereestc26"), kSummaryEmail, prep(Prep::SalaryFigure)}; }},
    {"25", [](const In& in) { return in.format == 27; }, [](const In&) { return DispatchPlan{route(K::Character, 1), layout("")}; }},
    {"26", [](const In& in) { return in.format == 42; }, [](const In&) { return DispatchPlan{route(K::Character, 2), layout("")}; }},
    {"27", [](const In& in) { return in.format == 28; },
     [](const In&) { return DispatchPlan{retain("PDQ"), kPageCounter, layout("dereestc28"), kEmail}; }},
    {"28", [](const In& in) { return in.format == 31; },
     [](const In& in) {
         DispatchPlan p{retain("PDQX"), kPageCounter, layout(client(in, "0186") ? "dereestc80" : "dereestc32")};
         const DispatchPlan n = notes(in);
         p.insert(p.end(), n.begin(), n.end());
         // Client 0016 gets its own e-mail step, with the last field true, and only when exactly
         // one of email and save is set; with both or neither the plan has no e-mail step.
         if (!client(in, "0016")) p.push_back(kEmail);
         else if (in.email != in.save) p.push_back({K::Email, {}, Prep::Notes, 0, true});
         if (client(in, "0186")) p.push_back(prep(Prep::Indebtedness0186));
         return p;
     }},
    {"29", [](const In& in) { return in.format == 32; },
     [](const In& in) {
         DispatchPlan p{retain(client(in, "0343") ? "PDQTX" : "PDQT"), kPageCounter, prep(Prep::ExchangeRateText),
                        layout(client(in, "0343") ? "dereestc64" : "dereestc33"), prep(Prep::LocalCurrencyFlag),
                        prep(Prep::OtherGuaranteesOff)};
         // The list may be empty, at client 0210 without the message, and the insert then adds
         // nothing.
         const DispatchPlan n = notes(in);
         p.insert(p.end(), n.begin(), n.end());
         p.insert(p.end(), {prep(Prep::Logo32), prep(Prep::StatementKind), kEmail});
         return p;
     }},
    {"30", [](const In& in) { return in.format == 33; },
     [](const In&) { return DispatchPlan{retain("PDTV"), kPageCounter, layout("dereestc34"), prep(Prep::StatementKind), kEmail}; }},
    {"31", [](const In& in) { return in.format == 34; },
     [](const In& in) {
         // The preparations of clients 0126 and 0374 stand before the retain step, and
         // EndWithoutLines stands after it and before the layout, so an addition here should
         // respect that order.
         DispatchPlan p;
         if (client(in, "0126")) p.push_back(prep(Prep::InterestAdjustment0126));
         if (client(in, "0374")) p.push_back(prep(Prep::Invoices0374));
         p.insert(p.end(), {retain("PDTVK"), kPageCounter, DispatchStep{K::EndWithoutLines},
                            layout(client(in, "0374") ? "dereestc75" : "dereestc35"), prep(Prep::StatementKind), kEmail});
         return p;
     }},
    {"32", [](const In& in) { return in.format == 35; },
     [](const In&) { return DispatchPlan{retain("PDT"), kPageCounter, layout("dereestc36"), prep(Prep::StatementKind), kEmail}; }},
    {"33", [](const In& in) { return in.format == 36; },
     [](const In&) { return DispatchPlan{prep(Prep::AffiliationYes), prep(Prep::OtherGuaranteesFollow), layout("dereestc37"), kEmail}; }},
    {"34", [](const In& in) { return in.format == 43; }, [](const In&) { return DispatchPlan{layout("dereestca1"), kEmail}; }},
    {"35", [](const In& in) { return in.format == 4 || (in.format == 45 && client(in, "0294")); },
     [](const In& in) {
         // Only format 4 can bring client 0163 here, because format 45 reaches this row at client
         // 0294 alone. Both of these early returns leave out the e-mail step.
         if (client(in, "0163")) return DispatchPlan{layout("dereestc21")};
         if (in.format == 45) return DispatchPlan{layout("dereestc63")};
         return DispatchPlan{layout("dereestct3"), kEmail};
     }},
};

}  // namespace

QString prepName(Prep p) {
    // The enum value is used as the index with no range check, so the names must follow the
    // declared order of Prep, and a new value needs its name at the same position.
    static const char* const names[] = {
        "OtherGuaranteesFollow", "OtherGuaranteesOff", "Notes0210", "Columns0210", "Met0210", "Capacity0010",
        "FrozenLines0040", "ForeignCredits0010", "Observation", "AppliedInstalments", "Affiliation", "AffiliationYes",
        "Seniority0040", "InstalmentDetailE018", "AvailabilityFlags", "BasicFlag", "Grouped0186", "MonthlyTerms0186",
        "ChargeOnGuaranteed", "ChargeOnOwn", "SideBySide0164", "MovementValues0240", "LatestAmortisation",
        "ArrearsStatus0067", "ContributionsAsGuarantees", "Guarantors", "StatementKind", "SalaryFigure", "Notes",
        "Indebtedness0186", "ExchangeRateText", "LocalCurrencyFlag", "Logo32", "InterestAdjustment0126", "Invoices0374",
    };
    return QString::fromLatin1(names[int(p)]);
}

DispatchPlan dispatchPlan(const DispatchInputs& in) {
    DispatchPlan plan;
    // The loop does not stop at the first match. A format that no row names, such as 7, gives an
    // empty plan.
    for (const Rule& r : kRules) {
        if (!r.applies(in)) continue;
        const DispatchPlan steps = r.steps(in);
        plan.insert(plan.end(), steps.begin(), steps.end());
    }
    return plan;
}

// The order of the tests decides: client 0016 gets an empty name in every case, and client 0082
// looks at e-mail alone, so the printing house does not matter there. The other clients get an
// empty name for e-mail, the printing house or format 45 at 0274.
QString paperLayout(const DispatchInputs& in, const QString& layout) {
    if (in.installation.isClient({"0016"})) return {};
    if (in.installation.isClient({"0082"})) return in.email ? QString() : layout;
    if (in.email || in.printingHouse || (in.installation.isClient({"0274"}) && in.format == 45)) return {};
    // These three clients have one fixed name whatever layout is passed in: at client 0210 format
    // 2 has derectasin in its plan, yet this returns dereestc31.
    if (in.installation.isClient({"0244"})) return QStringLiteral("dereestc10");
    if (in.installation.isClient({"0210"})) return QStringLiteral("dereestc31");
    if (in.installation.isClient({"0183"})) return QStringLiteral("dereestc62");
    return layout;
}

}  // namespace statements
