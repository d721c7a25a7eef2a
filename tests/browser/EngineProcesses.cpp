/*
 * Reads /proc to find the processes that descend from the calling process, to pick out the web
 * engine's helpers among them, and to count the live members of a process group. EngineHelperTypes
 * maps every numeric /proc entry to its parent. It then grows the set of descendants outward from
 * this process and keeps those whose command line names QtWebEngineProcess. ParentOf and
 * LiveProcessesInGroup both parse /proc/<pid>/stat from the last ')', because the bracketed
 * command name may itself hold spaces or parentheses. An entry that cannot be read gives an empty
 * buffer, and that entry then drops out of every result.
 */
#include "EngineProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

namespace {

QByteArray ReadProc(const QString& pid, const char* entry)
{
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(entry)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent pid: the field after the parenthesised command name.
QString ParentOf(const QString& pid)
{
  const QByteArray stat = ReadProc(pid, "stat");
  const int close = stat.lastIndexOf(')');
  return close < 0 ? QString() : QString::fromLatin1(stat.mid(close + 2).split(' ').value(1));
}

QString HelperType(const QByteArray& cmdline)
{
  for (const QByteArray& arg : cmdline.split('\0'))
    if (arg.startsWith("--type="))
      return QString::fromLatin1(arg.mid(7));
  return QStringLiteral("?");
}

}  // namespace

QStringList EngineHelperTypes()
{
  QMap<QString, QString> parents;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
    if (pid.toLongLong() > 0)
      parents[pid] = ParentOf(pid);
  QSet<QString> ours{QString::number(QCoreApplication::applicationPid())};
  // QMap visits pids in string order, so a child can come up before its parent has joined the set;
  // passes repeat until one adds nothing.
  for (bool grown = true; grown;) {  // walk down the tree until nothing new turns up
    grown = false;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
      if (!ours.contains(it.key()) && ours.contains(it.value()))
        grown = ours.insert(it.key()) != ours.end();
  }
  QMap<QString, QByteArray> engine;
  for (const QString& pid : ours)
    if (const QByteArray cmdline = ReadProc(pid, "cmdline"); cmdline.contains("QtWebEngineProcess"))
      engine[pid] = cmdline;
  // A zygote forks renderers without exec: they keep the zygote's command line.
  QStringList types;
  for (auto it = engine.cbegin(); it != engine.cend(); ++it)
    types << (engine.contains(parents[it.key()]) ? QStringLiteral("renderer") : HelperType(it.value()));
  return types;
}

int LiveProcessesInGroup(qint64 group)
{
  int live = 0;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    const QByteArray stat = ReadProc(pid, "stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // After the ')' the fields run state, parent pid, process group: field 2 is the group, and
    // state Z is a zombie.
    live += fields.size() > 2 && fields[0] != "Z" && fields[2].toLongLong() == group;
  }
  return live;
}

int CountOf(const QStringList& types, const QString& type)
{
  return static_cast<int>(types.count(type));
}
