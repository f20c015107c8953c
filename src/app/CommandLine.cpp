#include "CommandLine.h"

QString CommandLine::usage() {
    return QStringLiteral("Uso: velnor [--db RUTA|postgresql://usuario@servidor/base]\n"
                          "     velnor [--db ...] --add-user CÓDIGO \"Nombre\"\n"
                          "     velnor [--db ...] --set-password CÓDIGO");
}

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine cl;
    bool seen = false;
    const auto refuse = [&](const QString& text) {
        cl.error = text + QStringLiteral("\n\n") + usage();
        return cl;
    };
    // The values that follow an option; false when fewer are left or one is empty.
    const auto take = [&](qsizetype& i, int count, QStringList* out) {
        if (i + count >= arguments.size()) return false;
        for (int k = 1; k <= count; ++k) {
            if (arguments[i + k].trimmed().isEmpty()) return false;
            *out << arguments[i + k];
        }
        i += count;
        return true;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--add-user") || a == QLatin1String("--set-password")) {
            if (cl.action != Action::Run) return refuse(QStringLiteral("Indique una sola orden de usuarios."));
            const bool adding = a == QLatin1String("--add-user");
            QStringList values;
            if (!take(i, adding ? 2 : 1, &values))
                return refuse(adding ? QStringLiteral("Falta el código o el nombre del usuario después de --add-user.")
                                     : QStringLiteral("Falta el código del usuario después de --set-password."));
            cl.action = adding ? Action::AddUser : Action::SetPassword;
            cl.userCode = values[0].trimmed();
            if (adding) cl.userName = values[1].trimmed();
            continue;
        }
        QString value;
        if (a == QLatin1String("--db")) {
            if (i + 1 >= arguments.size()) return refuse(QStringLiteral("Falta la base de datos después de --db."));
            value = arguments[++i];
        } else if (a.startsWith(QLatin1String("--db="))) {
            value = a.mid(5);
        } else {
            return refuse(QStringLiteral("Argumento no reconocido: %1").arg(a));
        }
        if (seen) return refuse(QStringLiteral("La base de datos se indicó más de una vez."));
        if (value.trimmed().isEmpty()) return refuse(QStringLiteral("Falta la base de datos después de --db."));
        seen = true;
        cl.database = value;
    }
    return cl;
}
