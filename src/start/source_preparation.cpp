#include "start/source_preparation.h"

#include "browser/dir_listing.h"

namespace tolvar {
namespace {

void ListSeriesMembers(Program& program) {
  State& s = program.state;
  ListSeries(program);
  if (s.SeriesCount == 0) {
    s.SeriesActive = s.SeriesMode = 0;
    s.FileSpec = s.SeriesDir + "*.*";
    s.SourceFile.clear();
    return;
  }
  s.SourceFile = s.SeriesDir + s.SeriesFiles[1].name;
}

}  // namespace

void PrepareSource(Program& program) {
  if (program.state.SeriesActive) ListSeriesMembers(program);
}

}  // namespace tolvar
