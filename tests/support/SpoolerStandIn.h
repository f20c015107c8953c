#pragma once
// A stand-in for the print spooler every job for a queue is handed to (lp): while it
// lives, spooler::submit runs a script that keeps its arguments (args.txt, one a line)
// and the job it was given, its last argument (job.bin), in a temporary folder, so a
// test reads what would have gone to the printer. Given queue names, the workstation's printers are those queues (the
// first its default) instead of the system's, as a workstation with a print server sees
// them; without, the system's own stay.
#include "clases/print/Printers.h"
#include "clases/print/Spooler.h"
#include "clases/print/cDOSPrint.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class SpoolerStandIn {
public:
    explicit SpoolerStandIn(std::optional<QStringList> queues = std::nullopt) : m_queues(queues.has_value()) {
        if (m_queues) printers::setStandInQueues(std::move(queues));
        QFile f(path(QStringLiteral("lp")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.txt\"\nfor a; do job=$a; done\ncp \"$job\" \"$d/job.bin\"\n");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        spooler::setProgram(path(QStringLiteral("lp")));
    }
    ~SpoolerStandIn() {
        spooler::setProgram({});
        if (m_queues) printers::setStandInQueues(std::nullopt);
    }
    SpoolerStandIn(const SpoolerStandIn&) = delete;
    SpoolerStandIn& operator=(const SpoolerStandIn&) = delete;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The last job's arguments and bytes; empty when nothing was sent.
    QStringList arguments() const {
        QFile f(path(QStringLiteral("args.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    QByteArray job() const {
        QFile f(path(QStringLiteral("job.bin")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Forgets the last job, so a test can tell that nothing more was sent.
    void clear() const {
        QFile::remove(path(QStringLiteral("args.txt")));
        QFile::remove(path(QStringLiteral("job.bin")));
    }

private:
    QTemporaryDir m_dir;
    bool m_queues = false;
};
