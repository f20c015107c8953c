#include "MemberCatalogues.h"

#include "schema/ColumnDef.h"

namespace schema {

std::vector<Step> memberCatalogueSteps() {
    std::vector<Step> steps;
    // Each catalogue: its code, zero-filled on the left to the code's width, and its name.
    steps.push_back(ensureTable(QStringLiteral("asestadoci"),
                                {text(QStringLiteral("cestadociv"), 2), text(QStringLiteral("cnombestci"), 30)},
                                {QStringLiteral("cestadociv")}));
    steps.push_back(ensureTable(QStringLiteral("asformpago"),
                                {text(QStringLiteral("cformapago"), 2), text(QStringLiteral("cnombforma"), 30)},
                                {QStringLiteral("cformapago")}));
    steps.push_back(ensureTable(QStringLiteral("asprofesia"),
                                {text(QStringLiteral("cprofesaso"), 10), text(QStringLiteral("cnombprofe"), 30),
                                 text(QStringLiteral("cprefiprof"), 5)},
                                {QStringLiteral("cprofesaso")}));
    // A member bank stands for one bank of the bank set-up (bainstbanc.ccodibanca).
    steps.push_back(ensureTable(QStringLiteral("asinstbanc"),
                                {text(QStringLiteral("ccodbanca"), 2), text(QStringLiteral("cnombinstb"), 30),
                                 text(QStringLiteral("ccodinstit"), 4)},
                                {QStringLiteral("ccodbanca")}));
    // The general code table: rows of several kinds (ctipo), "04" the job positions.
    steps.push_back(ensureTable(QStringLiteral("gecodigosv"),
                                {text(QStringLiteral("ctipo"), 2), text(QStringLiteral("ccodigo"), 10),
                                 text(QStringLiteral("cdetalle"), 30)},
                                {QStringLiteral("ctipo"), QStringLiteral("ccodigo")}));
    steps.push_back(ensureTable(QStringLiteral("asparentes"),
                                {text(QStringLiteral("ccodparent"), 2), text(QStringLiteral("cdescparen"), 20)},
                                {QStringLiteral("ccodparent")}));
    steps.push_back(ensureTable(QStringLiteral("asformenvi"),
                                {text(QStringLiteral("cformenvio"), 2), text(QStringLiteral("cnombforme"), 30)},
                                {QStringLiteral("cformenvio")}));
    steps.push_back(ensureTable(QStringLiteral("astipoctas"),
                                {text(QStringLiteral("ctipoctaba"), 2), text(QStringLiteral("cdesctipob"), 25)},
                                {QStringLiteral("ctipoctaba")}));
    // The tax authority's identity types, read by the identity types.
    steps.push_back(ensureTable(QStringLiteral("cctipoiden"),
                                {text(QStringLiteral("ccodtident"), 2), text(QStringLiteral("cdescritip"), 40)},
                                {QStringLiteral("ccodtident")}));
    // Identity types: two display masks, the document kind matched with INS ("0"
    // national, "1" residence, "6" single document, "9" passport) and the tax
    // authority's type.
    steps.push_back(ensureTable(QStringLiteral("astipocedu"),
                                {text(QStringLiteral("ctipocedul"), 3), text(QStringLiteral("cdescrcedu"), 20),
                                 text(QStringLiteral("cmascarace"), 20), text(QStringLiteral("cmascaraid"), 20),
                                 text(QStringLiteral("ctipodoc"), 1, QStringLiteral("0")),
                                 text(QStringLiteral("ccodtident"), 2)},
                                {QStringLiteral("ctipocedul")}));
    // The countries of origin used for INS, read by the nationalities.
    steps.push_back(ensureTable(QStringLiteral("asNaciona1"),
                                {text(QStringLiteral("ccodigo"), 3), text(QStringLiteral("cDescripci"), 60)},
                                {QStringLiteral("ccodigo")}));
    // Nationalities: the flag picture's path, the demonym, the installation's default
    // country ("S" on at most one row) and the matching country of origin.
    steps.push_back(ensureTable(QStringLiteral("asnacional"),
                                {text(QStringLiteral("cnacionaso"), 3), text(QStringLiteral("cnombnacio"), 20),
                                 text(QStringLiteral("cbanderana"), 50), text(QStringLiteral("csufijonac"), 20),
                                 flag(QStringLiteral("paispredet")), text(QStringLiteral("ccodigo"), 3)},
                                {QStringLiteral("cnacionaso")}));
    // Payroll types: days of one period (one decimal), base days per year of the loans'
    // interest (360, 364 or 365) and the cut-off rule ccalcperio ("N": the 15th and the
    // month's last day for 15- and 30-day types), which the payroll maintains.
    steps.push_back(ensureTable(QStringLiteral("astipoplan"),
                                {text(QStringLiteral("ctipoplani"), 2), text(QStringLiteral("cnombtipop"), 30),
                                 amount(QStringLiteral("nnumerdias"), 4, 1), whole(QStringLiteral("ndiasxano"), 360),
                                 text(QStringLiteral("ccomentari"), 150), text(QStringLiteral("ccalcperio"), 1)},
                                {QStringLiteral("ctipoplani")}));
    steps.push_back(ensureTable(QStringLiteral("ascondasoc"),
                                {text(QStringLiteral("ccondasoci"), 2), text(QStringLiteral("cnombconda"), 30)},
                                {QStringLiteral("ccondasoci")}));
    // Family members and beneficiaries of a member; the name holds three parts of 12, 12
    // and 18 characters.
    steps.push_back(ensureTable(QStringLiteral("asfamibene"),
                                {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cidfamiben"), 20),
                                 text(QStringLiteral("ccodparent"), 2), text(QStringLiteral("cnacionaso"), 3),
                                 text(QStringLiteral("cnombrfabe"), 40), text(QStringLiteral("cdirecfabe"), 150),
                                 date(QStringLiteral("dfecnacfam")), text(QStringLiteral("cteledomic"), 10),
                                 text(QStringLiteral("cteletraba"), 10), flag(QStringLiteral("cindibenef")),
                                 amount(QStringLiteral("nporcbenef"), 7, 2)},
                                {QStringLiteral("cidasociad"), QStringLiteral("cidfamiben")}));
    // The members' bank accounts as far as the catalogues' delete checks read them; the
    // accounts' own screen adds the rest.
    steps.push_back(ensureTable(QStringLiteral("asctasbanc"),
                                {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cctabancas"), 20),
                                 text(QStringLiteral("ctipoctaba"), 2), text(QStringLiteral("ccodbanca"), 2)},
                                {QStringLiteral("cidasociad"), QStringLiteral("ctipoctaba"), QStringLiteral("ccodbanca"),
                                 QStringLiteral("cctabancas")}));
    // The member's codes in these catalogues.
    steps.push_back(addColumns(QStringLiteral("asmaestras"),
                               {text(QStringLiteral("cestadociv"), 2), text(QStringLiteral("ctipocedul"), 3),
                                text(QStringLiteral("cnacionaso"), 3), text(QStringLiteral("ccodpuesto"), 10),
                                text(QStringLiteral("cformenvio"), 2), flag(QStringLiteral("cvehicuaso"))}));
    // The installation's folder of flag pictures, where the nationalities' picker opens.
    steps.push_back(addColumns(QStringLiteral("gecompania"), {text(QStringLiteral("crutabande"), 250)}));
    return steps;
}

}  // namespace schema
