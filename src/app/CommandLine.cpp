#include "CommandLine.h"

QString CommandLine::usage() {
    return QStringLiteral("Uso: velnor [--db RUTA|postgresql://usuario@servidor/base]");
}

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine cl;
    bool seen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        if (a == QLatin1String("--db")) {
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("Falta la base de datos después de --db.\n\n") + usage();
                return cl;
            }
            value = arguments[++i];
        } else if (a.startsWith(QLatin1String("--db="))) {
            value = a.mid(5);
        } else {
            cl.error = QStringLiteral("Argumento no reconocido: %1\n\n").arg(a) + usage();
            return cl;
        }
        if (seen) {
            cl.error = QStringLiteral("La base de datos se indicó más de una vez.\n\n") + usage();
            return cl;
        }
        if (value.trimmed().isEmpty()) {
            cl.error = QStringLiteral("Falta la base de datos después de --db.\n\n") + usage();
            return cl;
        }
        seen = true;
        cl.database = value;
    }
    return cl;
}
