/*
 * Builds the ordered list of statement formats for one installation and finds an item's place in
 * it. statementFormats appends two fixed blocks around the client-dependent items and takes the
 * block numbers from the list's length at that moment, so the order of the appends is part of the
 * data. statementFormatPosition turns a stored number back into a 1-based position.
 */
#include "StatementFormats.h"

namespace {

// These 22 texts get the numbers 1 to 22 from their place alone, so inserting, removing or moving
// one changes what an already stored number means.
const char* const kFirst[] = {
    "Detallado 1", "Resumido 2", "Detallado 2", "Detallado 3", "Detallado 4", "Media Página", "Detallado 5",
    "Resumido 2 Media Página", "Detallado 3A", "Media Página Sencillo", "Detallado 6", "Detallado 4A",
    "Media Página (Letra Grande)", "Detallado 1A", "Resumido 3", "Resumido 4", "Resumido 5", "Detallado 7",
    "Detallado 5 Media Página", "Detallado 8", "Detallado 4 Media Página", "Detallado 3 Media Página",
};

// These 21 texts get 24 to 44. "Detallado 4 Media Página" is 25 here and 21 in kFirst, so a text
// does not identify an item; its number does.
const char* const kAfter23[] = {
    "Resumido 4 Media Página", "Detallado 4 Media Página", "Resumido 7", "Resumido Caracter 2", "Resumido 8",
    "Detallado 9", "Detallado 10", "Resumido 9", "Resumido 10", "Resumido 11", "Resumido 12", "Resumido 13",
    "Detallado 11", "Detallado 12", "Detallado 4.1A", "Detallado 1 UVK", "Detallado 5 Media Página 2",
    "Resumido 14", "Resumido 55.a", "Resumido Esp.Dalvo", "Detallado 13",
};

// The special item at position 45, by client.
struct Special {
    const char* client;
    const char* text;
};
const Special kSpecials[] = {
    {"0287", "Declaración de bienes"}, {"0164", "Formato Especial"},      {"0240", "Reporte de Movimientos"},
    {"0274", "Media Página Brunelt"},  {"0294", "Detallado 3 Especial"},  {"0186", "Ortamuvela Especial"},
    {"0257", "Pindrax Especial"},      {"0381", "Formato Especial"},      {"0199", "Formato Especial"},
    {"0016", "Detallado Especial"},    {"0265", "Especial Drenulas"},     {"0235", "Resumido Especial"},
    {"0070", "Detallado 5(Grafico)"},  {"0428", "Formato Estándar"},      {"0462", "Especial FOSTERIN"},
};

}  // namespace

std::vector<StatementFormat> statementFormats(const Installation& in) {
    std::vector<StatementFormat> list;
    auto add = [&list](const QString& text, int number) { list.push_back({text, number}); };
    for (const char* t : kFirst) add(QString::fromUtf8(t), int(list.size()) + 1);
    if (in.isClient({"0186"}))
        add(QStringLiteral("Ortamuvela"), 23);
    else if (in.isClient({"0281"}))
        add(QStringLiteral("Formato Especial"), 23);
    else
        add(QStringLiteral("Resumido 6"), 23);
    // Exactly one item 23 was added above for any client, so the length is 23 here and the first
    // text gets 24.
    for (const char* t : kAfter23) add(QString::fromUtf8(t), int(list.size()) + 1);
    if (in.isClient({"0042"})) {
        add(QStringLiteral("Formato Estándar"), 45);
        add(QStringLiteral("Detallado Especial 4"), 46);
    } else if (in.isClient({"0103"})) {
        add(QStringLiteral("Detallado Kestravolinda"), 46);
    } else {
        for (const Special& s : kSpecials)
            if (in.isClient({s.client})) {
                add(QString::fromUtf8(s.text), 45);
                break;
            }
    }
    // The numbers are written out because the position varies: 51 stands at position 45 for a
    // client with no special item, at 46 with one, and at 47 for client 0042, which has two.
    add(QStringLiteral("Ley de Usura (Ley 9859)"), 51);
    add(QStringLiteral("Ley de Usura v2 (Ley 9859)"), 53);
    add(QStringLiteral("Formato General"), 54);
    return list;
}

int statementFormatPosition(const std::vector<StatementFormat>& list, int number) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].number == number) return int(i) + 1;
    return 0;
}
