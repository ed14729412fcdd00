#pragma once
// Search-path prefixes through which every built-in file is named ("resources:/splash.png").
// The first directory of a prefix's list that holds the file wins, which gives three levels of
// precedence: directories from the command line, then the partner tree, then the default tree.

#include <QString>
#include <QStringList>

// Sets the fixed prefixes "resources", "translations", "avatars" and "sounds", replacing their lists.
// searchPaths (the command line's directories, possibly empty) come first in each of them.
void setupSearchPaths(const QStringList& searchPaths);

// Points "textimages" and "localwww" at the language's subdirectory first, then at the common one.
void setupLanguageSearchPaths(const QString& language);
