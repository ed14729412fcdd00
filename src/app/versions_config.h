#pragma once
// The client versions file of the web host: the client builds, the operating systems they are for,
// and shared description texts.
//
// Elements are recognised by name at any depth, every other element is skipped (its content still
// read):
//   <client id="…" version="1.9.4" url="…" required="true">      a build; its ids are unique
//     <description clientdescriptionid="…">text</description>   appended to the build's description
//   </client>
//   <clientdescription id="…">text</clientdescription>           a text descriptions refer to
//   <platform base="mac">                                        "mac" or "windows"
//     <os name="os x" version="10.4" clientid="…"/>              version optional: every version
//   </platform>
// References point backwards only: to a client or description text earlier in the file.

#include "app/client_version.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

struct client_t
{
    version_t version;
    QString url;
    QString description;
    bool required = false;
};

struct os_t
{
    QString name;
    QString version; // empty matches every os version
    QString clientId;
};

struct config_t
{
    std::map<QString, client_t> clients;
    // By platform base; entries of one base in document order.
    std::multimap<QString, os_t> osEntries;
    std::map<QString, QString> descriptions;
};

// The parsed file, or nothing and `error` set to "parse error near line <n> : <reason>" at the first
// broken rule. The file may carry no document type declaration and no entity of its own.
std::optional<config_t> readVersionsConfig(const QByteArray& bytes, QString& error);
