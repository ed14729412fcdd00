#pragma once
// The tileset cache: every set rendered from its design files is also written to a file, and the
// next request for the same designs and scale reads the file instead of rendering.
//
// Files are looked up in a read-only "tilesets" folder beside the program (sets made ahead of time
// with generateTilesetCaches) and then in the per-user cache folder, the only place the client
// writes them. A file is used only when it is newer than its three sources and holds exactly the
// geometry of the requested designs and scale; anything else is rendered again and replaced. A file
// of another user (the system's files beside the program excepted) or larger than a set at the
// scale can be is not even read.
//
// File format (QDataStream version 11, big-endian): int32 version 6, double 1.0, double 1.15,
// double scale; 40 records (orientation outer, style inner) of picture, int32 width, height,
// depth, four doubles of the rectangle; per orientation 42 face pictures and the highlight; the
// 42 own-tile faces; the own tile and the highlighted own tile. A picture is an int32 marker
// (0 null, 1 present) followed by a complete PNG file.

#include <QString>

class QDataStream;
class TileImages;

inline constexpr int TILESET_CACHE_VERSION = 6;

// The highlight sheet every set is rendered with.
QString tileHighlightPath();

// A new set (owned by the caller, never null) for the designs at the scale: read from a cache
// file when a valid one exists, else rendered and written to the per-user cache folder.
TileImages* loadOrRenderTileImages(const QString& blankPath, const QString& facePath, double scale);

// Writes a set in the file format above; the caller sets the stream's version and byte order.
QDataStream& operator<<(QDataStream& stream, const TileImages& images);
// Reads a set written by operator<< and derives its shadows; throws std::runtime_error on a wrong
// version ("Wrong serialized version"), other proportions ("Other proportions used"), a scale out
// of range, an oversized or undecodable picture, a rectangle no picture at the scale has, or a
// stream that ends early.
QDataStream& operator>>(QDataStream& stream, TileImages& images);

// "tileset_0x%1.dat": %1 is eight lower-case hex digits of a stable hash of the design paths, the
// scale, the program's version and the contents of the three source files.
QString tilesetFileName(const QString& blankPath, const QString& facePath, double scale);

// The largest cache file a set at the scale (above 0, at most 8) can make.
qint64 maxTilesetFileSize(double scale);

// The per-user cache folder of tile sets (created with mode 0700), or empty when it cannot be used.
QString tilesetCacheFolder();
// The read-only folder of sets made ahead of time, beside the program.
QString installedTilesetFolder();

// Writes the scale-1 set of every back and face design into folder (created when missing), named
// as the loader looks for them. Returns false when the folder or a file could not be written.
bool generateTilesetCaches(const QString& folder);
// Removes the cache files (and only those) from the per-user cache folder.
void removeCachedTilesets();
