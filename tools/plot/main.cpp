// xslibgen-plot LIBRARY DIRECTORY [options] MAT MT [MAT MT ...]: draws MF 3 cross sections of
// a library on log-log axes as an SVG picture, or writes them as a table.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/OutputFile.hpp"
#include "common/ReadingInput.hpp"
#include "common/ToolCommandLine.hpp"
#include "io/ShortNumber.hpp"
#include "physics/DopplerBroadening.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "plot/CrossSectionSource.hpp"
#include "plot/CrossSectionTable.hpp"
#include "plot/HtmlPage.hpp"
#include "plot/LogLogCurve.hpp"
#include "plot/NuclideName.hpp"
#include "plot/PageThinning.hpp"
#include "plot/PlotNotes.hpp"
#include "plot/ReactionNames.hpp"
#include "plot/SourceSections.hpp"
#include "plot/SvgPicture.hpp"
#include "processing/MaterialCrossSections.hpp"

namespace {

using namespace xslibgen;

constexpr const char* kProgram = "xslibgen-plot";
// Exit status for data the tool will not draw: a section not there, unsound data or a view without
// points. Trouble with the files themselves leaves through tools::kTroubleExit instead, and
// failureExit below picks between the two.
constexpr int kRefusedExit = 1;

// The points of a curve that a log axis cannot show.
struct LeftOut {
  // Reported only where `threshold` is empty: a section whose opening zero was left out gets the
  // threshold note instead of the count.
  std::size_t count = 0;
  std::optional<double> threshold;  // where the one left out is a reaction's opening zero
};

}  // namespace

// Work runs in a fixed order: check the command line, choose a copy of each material, describe the
// sections, have the processing make those that need it, sample every curve for the axes and
// notes, and only then open the output and write a page, a table or a picture. Each stage returns
// its own exit status, so a refusal before the output is opened leaves nothing to undo.
int main(int argc, char** argv) {
  CLI::App app(
      "Draws MF 3 cross sections of a library written by xslibgen, or of any ENDF-6 tape, on\n"
      "log-log axes, as one SVG picture with a curve for each section, or writes the decoded\n"
      "points as a table. Each section is found through the directory file, or by one scan of\n"
      "the tape. Between its points a curve follows the\n"
      "interpolation law of its range (histogram, lin-lin, lin-log, log-lin, log-log). Where\n"
      "section 2/151 gives resonance parameters, the total, elastic, fission and capture cross\n"
      "sections are shown as the parameters give them at 0 K, added to the MF 3 background\n"
      "(--background shows MF 3 as written). With --temperature every section is made lin-lin\n"
      "and Doppler broadened (free gas) from the tape's temperature (TEMP of section 451; one\n"
      "below it is refused) up to the broadening limit: by default the top of the\n"
      "resolved resonance range, else the start of the unresolved range, else the lower of\n"
      "6.5 MeV and the material's first threshold (--broaden-to sets another).\n\n"
      "Exit status: 0 written, 1 a section not there or not sound (nothing is written), 2 usage\n"
      "error or a file that cannot be read or written.",
      kProgram);
  std::string output = "-", title;
  std::vector<std::string> positional;
  std::optional<double> xmin, xmax, ymin, ymax;
  bool table = false, replace = false, background = false, html = false;
  physics::GridCriteria criteria;
  // Zero and nothing mean different things further down: --temperature 0 is a request that may go
  // to the processing, though it does not count as broadening, while nothing leaves the tape's own
  // temperature unquestioned.
  std::optional<double> temperature;  // nothing: as the tape has it
  std::optional<double> broadenTo;
  int width = 800, height = 560;
  app.add_option("INPUT", positional,
                 "LIBRARY DIRECTORY (XSLIBGEN.DAT XSLIBGEN.DIR) or one ENDF-6 TAPE, then MAT MT "
                 "of each section, in pairs")
      ->required();
  app.add_option("-o,--output", output, "the file to write (default: standard output)");
  app.add_flag("--force", replace, "replace the output file if it exists");
  auto* tableFlag =
      app.add_flag("--table", table, "write the decoded points as text instead of a picture");
  // Excluding --table lets the output stage test `html` first and `table` second without a case
  // for both.
  app.add_flag("--html", html,
               "write one self-contained interactive HTML page instead of a picture: drag to "
               "zoom, double-click to go back, the values under the pointer, a legend to hide "
               "curves")
      ->excludes(tableFlag);
  app.add_option("--xmin", xmin, "lowest energy shown (eV)")->check(tools::FinitePositive);
  app.add_option("--xmax", xmax, "highest energy shown (eV)")->check(tools::FinitePositive);
  app.add_option("--ymin", ymin, "lowest cross section shown (b)")->check(tools::FinitePositive);
  app.add_option("--ymax", ymax, "highest cross section shown (b)")->check(tools::FinitePositive);
  auto* backgroundFlag =
      app.add_flag("--background", background,
                   "show MF 3 as written, without the cross sections of the resonance parameters");
  app.add_option("--temperature", temperature,
                 "the temperature in kelvin to Doppler broaden to, from the tape's own (TEMP "
                 "of section 451; default: the tape's own, not broadened)")
      ->check(tools::FiniteRange(0, physics::kHottest))
      ->excludes(backgroundFlag);
  app.add_option("--broaden-to", broadenTo,
                 "broaden up to this energy (eV) instead of the default limit")
      ->check(tools::FinitePositive);
  app.add_option("--tolerance", criteria.tolerance,
                 "relative tolerance of the reconstructed cross sections (default 0.001)")
      ->check(tools::FiniteRange(1e-6, 0.1));
  app.add_option("--errmax", criteria.errmax,
                 "largest relative error allowed where the resonance integral is met "
                 "(default 10 tolerances)")
      ->check(tools::FiniteRange(1e-6, 1.0));
  app.add_option("--errint", criteria.errint,
                 "largest error of an interval's share of the resonance integral, in barns "
                 "(default tolerance / 20000)")
      ->check(tools::FiniteRange(1e-12, 1.0));
  app.add_option("--title", title, "a title above the picture");
  app.add_option("--width", width, "picture width in pixels (default 800)")
      ->check(CLI::Range(200, 20000));
  app.add_option("--height", height, "picture height in pixels (default 560)")
      ->check(CLI::Range(150, 20000));
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  const std::optional<tools::ReadingInput> input = tools::readingInput(kProgram, positional);
  if (!input) return tools::kTroubleExit;
  const std::string& libraryPath = input->library;
  std::vector<std::string> inputs = {libraryPath};
  if (input->directory) inputs.push_back(*input->directory);
  std::vector<std::int32_t> sectionNumbers;
  // `used` is how many positionals the input took, so the numbers start there and the parity of k
  // against it tells MAT from MT. With two taken, index 2 is a MAT and index 3 an MT; with one
  // taken, index 1 is a MAT and index 2 an MT.
  for (std::size_t k = input->used; k < positional.size(); ++k) {
    const std::string& text = positional[k];
    const std::optional<std::int32_t> value = tools::wholeNumber(text, 0, 99999);
    if (!value)
      return tools::usageError(kProgram, "'" + text + "' is no " + (k % 2 == input->used % 2 ? "MAT" : "MT"));
    sectionNumbers.push_back(*value);
  }
  if (sectionNumbers.empty())
    return tools::usageError(kProgram, "MAT and MT of a section follow the input");
  if (sectionNumbers.size() % 2 != 0) {
    return tools::usageError(kProgram, "MAT and MT come in pairs; the last MT is missing");
  }
  // Equal ends are refused along with reversed ones, because PictureFrame::Axis::at divides by the
  // axis length. With only one end given there is nothing to compare here.
  if (xmin && xmax && *xmin >= *xmax) {
    return tools::usageError(kProgram, "--xmin must lie below --xmax");
  }
  if (ymin && ymax && *ymin >= *ymax) {
    return tools::usageError(kProgram, "--ymin must lie below --ymax");
  }
  // Both ends belong to the view, and an end not given sets no limit, so without --xmin and --xmax
  // every energy is in view.
  const auto inView = [&](double x) { return (!xmin || x >= *xmin) && (!xmax || x <= *xmax); };
  const std::string view = std::string(xmin ? "from " + shortNumber(*xmin) + " eV" : "") +
                           (xmin && xmax ? " " : "") +
                           (xmax ? "up to " + shortNumber(*xmax) + " eV" : "");

  // The tape is read more than once: sections are described, read for their extent and, unless
  // held in memory, read again for the output. An input that can only be read straight through
  // could not serve that.
  if (!tools::checkSeekable(kProgram, libraryPath)) return tools::kTroubleExit;
  // Two passes over each section's points: the first reads and checks every section and finds
  // the extent of its curve, before anything is written (one that fails writes nothing); the
  // second draws it, or writes its table. A section shown as written is streamed and not
  // kept; one reconstructed from resonance parameters is held, as its grid is made, shared by
  // every naming of it and let go once drawn or written.
  CrossSectionSource source(libraryPath, input->directory);
  // Two numbers make one section, and every per-section vector below uses the same index k:
  // section k has its MAT at sectionNumbers[2 * k] and its MT at the place after it. Six numbers
  // give three sections, the last from places 4 and 5.
  std::vector<CrossSection> sections(sectionNumbers.size() / 2);
  std::vector<std::shared_ptr<const Tab1Record>> reconstructed(sections.size());
  // The points of section k, described already (its name and resonance parameters read once).
  const auto readSection = [&](std::size_t k, const CrossSectionSource::PointVisitor& visit) {
    // The failure is reported here, so callers must only turn it into an exit status with
    // failureExit; reporting it again would print the message twice.
    auto failure = source.readPoints(sections[k], visit);
    if (failure) tools::reportProblem(kProgram, failure->message);
    return failure;
  };
  const auto failureExit = [](const CrossSectionSource::Failure& failure) {
    return failure.fileTrouble ? tools::kTroubleExit : kRefusedExit;
  };
  // The curve of section k: its points, as held or as read again; `seen` is told each energy.
  const auto sample =
      [&](std::size_t k, CurveSink& sink, std::optional<double> columns, LeftOut* leftOut,
          const std::function<void(double)>& seen) -> std::optional<CrossSectionSource::Failure> {
    // A non-null entry is what marks a section as held in memory. The table and page branches make
    // the same test, so an entry must not be reset before the section's last use.
    if (reconstructed[k]) {
      LogLogSampler sampler(reconstructed[k]->ranges, xmin, xmax, sink, columns);
      for (std::size_t i = 0; i < reconstructed[k]->x.size(); ++i) {
        if (seen) seen(reconstructed[k]->x[i]);
        sampler.add(reconstructed[k]->x[i], reconstructed[k]->y[i]);
      }
      sampler.finish();
      if (leftOut) *leftOut = {sampler.leftOut(), sampler.thresholdLeftOut()};
      return std::nullopt;
    }
    // The sampler is built at the first point, so the ranges are taken once readPoints is
    // delivering. A section that delivers no point leaves it empty, and then finish() is not
    // called and `leftOut` keeps its starting values.
    std::optional<LogLogSampler> sampler;
    auto failure = readSection(k, [&](double x, double y) {
      if (!sampler) sampler.emplace(sections[k].table.ranges, xmin, xmax, sink, columns);
      if (seen) seen(x);
      sampler->add(x, y);
    });
    if (!failure && sampler) {
      sampler->finish();
      if (leftOut) *leftOut = {sampler->leftOut(), sampler->thresholdLeftOut()};
    }
    return failure;
  };

  // One sink gathers all sections, so the axes hold every curve. Its limits start inverted, the
  // low ends at plus infinity; if no section yields a point for a log axis, xlow is still
  // infinite, which is the test for an empty picture further down.
  CurveBounds bounds;
  bool anyInView = false;  // a point of some section lies in the energies asked for
  std::vector<std::string> labels;
  PlotNotes notes;
  std::vector<std::vector<std::string>> tableNotes(sections.size());
  std::vector<std::string> temperatureNotes(sections.size());
  // Each material's cross sections as the processing makes them, asked for once a material.
  struct Material {
    // Must stay declared before `made`, which is constructed on *sections: members are destroyed
    // in reverse order, so `made` goes first.
    std::unique_ptr<SourceSections> sections;
    std::unique_ptr<processing::MaterialCrossSections> made;
  };
  std::map<std::int32_t, Material> materials;
  const auto materialOf = [&](std::int32_t mat) -> processing::MaterialCrossSections& {
    // The lookup adds an empty entry for a new MAT, which is filled just below. Later materials do
    // not disturb earlier ones, as a std::map keeps its elements in place when it grows.
    Material& material = materials[mat];
    if (!material.made) {
      material.sections = std::make_unique<SourceSections>(source, libraryPath, mat);
      material.made = std::make_unique<processing::MaterialCrossSections>(*material.sections);
    }
    return *material.made;
  };
  // True for every section the processing has to make, which is wider than the name suggests: a
  // section without resonance parameters is included when a temperature calls for it. The others
  // are streamed from the tape.
  std::vector<bool> fromParameters(sections.size(), false);
  std::vector<double> tapeKelvin(sections.size(), 0.0);
  // Of a material a tape holds at several temperatures, the copy at (or hottest below) the
  // one asked for; without one the first, said once.
  std::set<std::int32_t> chosen;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    // insert() reports false for a MAT already met, so 125 1 125 2 chooses a copy once and prints
    // its note once. The choice is made for all materials before the first describe() below.
    if (!chosen.insert(sectionNumbers[2 * k]).second) continue;
    std::string note;
    if (auto failure = source.chooseCopy(sectionNumbers[2 * k], temperature, note)) {
      tools::reportProblem(kProgram, failure->message);
      return failureExit(*failure);
    }
    if (!note.empty()) tools::reportProblem(kProgram, "note: " + note);
  }
  try {
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const std::int32_t mat = sectionNumbers[2 * k], mt = sectionNumbers[2 * k + 1];
      // With --temperature 0 this is false although a temperature was given; such a section still
      // goes to the processing if it is resonant or the tape is at a temperature above zero.
      const bool broadened = temperature && *temperature > 0;
      if (auto failure = source.describe(mat, mt, sections[k], broadened)) {
        tools::reportProblem(kProgram, failure->message);
        return failureExit(*failure);
      }
      tapeKelvin[k] = materialOf(mat).tapeKelvin();
      // Where the resonance parameters were read, they decide whether this MT is reconstructed.
      // Where reading them met trouble, an MT that could be reconstructed still counts as
      // resonant, so that the check below refuses it rather than showing its background as the
      // whole cross section.
      const bool resonant =
          !background &&
          (sections[k].resonances ? physics::reconstructs(mt, *sections[k].resonances)
                                  : physics::reconstructs(mt) && !sections[k].resonanceTrouble.empty());
      // A temperature asked of a tape at one is the processing's to take or refuse.
      fromParameters[k] = resonant || broadened || (temperature && tapeKelvin[k] > 0);
      // Trouble in the resonance parameters stops the run only where they are needed: to make this
      // section, or to find the default broadening limit, which depends on the resonance ranges.
      // With --broaden-to, a section that is not resonant passes.
      if ((resonant || (broadened && !broadenTo)) && !sections[k].resonanceTrouble.empty()) {
        tools::reportProblem(kProgram,
                             sections[k].resonanceTrouble + " (--background shows MF 3 alone)");
        return kRefusedExit;
      }
    }
  } catch (const SourceFailure& failed) {
    tools::reportProblem(kProgram, failed.failure.message);
    return failureExit(failed.failure);
  }
  // The reactions of one material that its parameters make are made together, on one grid.
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const std::int32_t mat = sectionNumbers[2 * k];
    if (!fromParameters[k]) {
      if (tapeKelvin[k] > 0)
        temperatureNotes[k] = "at " + shortNumber(tapeKelvin[k]) +
                              " K, as the tape has it (TEMP of section 1/451)";
      continue;
    }
    // Already made as a member of an earlier section's group.
    if (reconstructed[k]) continue;
    std::set<int> named;
    std::vector<std::size_t> members;
    // Starting at k is enough, since an earlier section of this material that needed processing
    // would have filled reconstructed[k] already. A section named twice appears twice in `members`
    // but once in `named`, so it is made once and shown under each naming.
    for (std::size_t j = k; j < sections.size(); ++j) {
      if (!fromParameters[j] || sectionNumbers[2 * j] != mat) continue;
      members.push_back(j);
      named.insert(sections[j].mt);
    }
    const std::string material = sections[k].material + " (MAT " + std::to_string(mat) + "): ";
    processing::Request request;
    request.kelvin = temperature;
    request.criteria = criteria;
    request.broadenTo = broadenTo;
    processing::CrossSections made;
    try {
      // Each section named is read first, so that one not there or not sound is said as such.
      for (const std::size_t j : members)
        if (auto failure = readSection(j, [](double, double) {})) return failureExit(*failure);
      made = materialOf(mat).reactions(named, request);
    } catch (const SourceFailure& failed) {
      tools::reportProblem(kProgram, failed.failure.message);
      return failureExit(failed.failure);
    } catch (const DataUnsound& unsound) {
      tools::reportProblem(kProgram, unsound.message);
      return kRefusedExit;
    }
    // An interrupted run ends as file trouble does, while the other outcomes are refusals of the
    // data and exit with 1.
    switch (made.outcome) {
      case processing::Outcome::Made: break;
      case processing::Outcome::Interrupted:
        tools::reportProblem(kProgram, material + made.reason);
        return tools::kTroubleExit;
      case processing::Outcome::Refused:
      case processing::Outcome::Unevaluated:
        tools::reportProblem(kProgram, material + made.reason);
        return kRefusedExit;
      case processing::Outcome::Unsound:  // the message names the file and line
        tools::reportProblem(kProgram, made.message);
        return kRefusedExit;
    }
    for (const std::size_t j : members) {
      const int mt = sections[j].mt;
      // Reconstruction notes go only to the reactions the parameters give; one that was merely
      // broadened gets its temperature note alone.
      if (sections[k].resonances && physics::reconstructs(mt, *sections[k].resonances))
        if (const auto said = made.notes.find(mt); said != made.notes.end())
          tableNotes[j] = said->second;
      if (made.broadened)
        temperatureNotes[j] = "Doppler broadened from " + shortNumber(made.broadened->fromKelvin) +
                              " K to " + shortNumber(made.broadened->toKelvin) + " K up to " +
                              shortNumber(made.broadened->upTo) + " eV (free-gas kernel, AWR " +
                              shortNumber(made.broadened->awr) + ")";
      else if (made.tapeKelvin > 0)
        temperatureNotes[j] = "at " + shortNumber(made.tapeKelvin) +
                              " K, as the tape has it (TEMP of section 1/451)";
      // The tables are shared by every naming of a section, let go once all are drawn.
      reconstructed[j] = std::shared_ptr<const Tab1Record>(made.tables, &made.tables->at(mt));
    }
  }
  // The first and last energy of each section, for the page to thin it as it is read.
  std::vector<std::pair<double, double>> extents(sections.size());
  for (std::size_t k = 0; k < sections.size(); ++k) {
    LeftOut leftOut;
    bool firstSeen = false;
    // The frame is built from these bounds, so there is no column width to pass yet and 0.0 stands
    // in its place. The callback sees each energy before the sampler drops what a log axis cannot
    // show, so a table whose points in view are all zero still counts as in view. `second` is
    // overwritten until the last point.
    if (auto failure = sample(k, bounds, 0.0, &leftOut, [&](double x) {
          anyInView = anyInView || inView(x);
          if (!firstSeen) extents[k].first = x;
          firstSeen = true;
          extents[k].second = x;
        }))
      return failureExit(*failure);
    const CrossSection& section = sections[k];
    labels.push_back(nuclideName(section.material) + " " + reactionName(section.mt));
    const std::string& label = labels.back();
    if (leftOut.threshold)
      notes.add(label, "its zero at the threshold, " + shortNumber(*leftOut.threshold) +
                           " eV, left out of the log axis");
    else if (leftOut.count > 0)
      notes.add(label, std::to_string(leftOut.count) +
                           " point(s) of zero or negative cross section left out of the log axis");
    for (const std::string& note : tableNotes[k]) notes.add(label, note);
    if (!temperatureNotes[k].empty()) notes.add(label, temperatureNotes[k]);
    // Only a section streamed as written needs this warning; one made by the processing is not the
    // bare MF 3 data.
    if (!fromParameters[k] && section.resolvedRegion)
      notes.add(label, "from " + shortNumber(section.resolvedRegion->first) + " to " +
                           shortNumber(section.resolvedRegion->second) +
                           " eV (resolved resonances, section 2/151) MF 3 holds only the "
                           "background");
  }

  // The default axis holds the curves' significant values; what it leaves below is said.
  const std::optional<double> lowest =
      table ? std::nullopt : lowestShown(bounds, PictureOptions{width, height, title, xmin, xmax, ymin, ymax, {}});
  if (lowest)
    notes.add("the axis reaches " + shortNumber(kShownDecades) +
              " decades below the largest value: values under " + shortNumber(*lowest) +
              " b lie below it (--ymin shows them)");
  // Taken after the last note is added, because the picture's frame makes room for exactly these
  // lines.
  const std::vector<std::string> noteLines = notes.lines();

  // A view in which no section has a point is no picture and no table.
  if (table ? (xmin || xmax) && !anyInView : !std::isfinite(bounds.xlow)) {
    // A table is refused only when an energy range was asked for and holds no point. A picture
    // also needs a positive cross section, as a zero has no place on a log axis.
    tools::reportProblem(kProgram, table ? "no section has a point " + view
                                         : "no section has a point of positive cross section to "
                                           "show" +
                                               (view.empty() ? "" : " " + view));
    return kRefusedExit;
  }
  tools::OutputFile out;
  auto reason = out.open(output, replace, inputs);
  // For trouble with the output itself. A failed section read in the branches below has been
  // reported already, so those places discard the output and return failureExit instead.
  const auto fail = [&](const std::string& why) {
    out.discard();
    tools::reportFileProblem(kProgram, output == "-" ? "standard output" : output, why);
    return tools::kTroubleExit;
  };
  if (reason) return fail(*reason);
  if (html) {
    // The page holds its points: each section's as made or as read, thinned where long.
    std::vector<PageCurve> curves;
    for (std::size_t k = 0; k < sections.size(); ++k) {
      if (reconstructed[k]) {
        curves.push_back({labels[k], pageTable(*reconstructed[k])});
        reconstructed[k].reset();
        continue;
      }
      // Thinning while reading needs the section's ends and point count beforehand, which is why
      // the first pass recorded `extents`.
      PageThinning thinning(extents[k].first, extents[k].second,
                            static_cast<std::size_t>(sections[k].points), sections[k].table.ranges);
      if (auto failure = readSection(k, [&](double x, double y) { thinning.add(x, y); })) {
        out.discard();
        return failureExit(*failure);
      }
      curves.push_back({labels[k], thinning.take()});
    }
    reason = out.write(
        htmlPage(curves, noteLines,
                 PictureOptions{width, height, title, xmin, xmax, ymin, ymax, lowest}));
  } else if (table) {
    // Written as it is read (or as it was made), a buffer at a time.
    constexpr std::size_t kFlushSize = 1 << 16;
    std::string text;
    const auto point = [&](double x, double y) {
      if (!inView(x)) return;  // the table holds the energies asked for
      appendTablePoint(text, x, y);
      // std::exchange hands over the full buffer and leaves an empty one to go on filling, so a
      // long section is never held whole as text. After a failed write `reason` is set, which
      // blocks further writes and ends the section loop.
      if (text.size() >= kFlushSize && !reason) reason = out.write(std::exchange(text, {}));
    };
    for (std::size_t k = 0; k < sections.size() && !reason; ++k) {
      if (k > 0) text += "\n\n";
      const CrossSection& head = sections[k];
      if (reconstructed[k]) {
        text += crossSectionTableHead(head, *reconstructed[k], tableNotes[k], temperatureNotes[k]);
        for (std::size_t i = 0; i < reconstructed[k]->x.size(); ++i)
          point(reconstructed[k]->x[i], reconstructed[k]->y[i]);
        reconstructed[k].reset();
        continue;
      }
      text += crossSectionTableHead(head, head.table, {}, temperatureNotes[k]);
      if (auto failure = readSection(k, point)) {
        out.discard();
        return failureExit(*failure);
      }
    }
    // Writes what is left below the flush size; a table shorter than 65536 characters is written
    // here in one go.
    if (!reason) reason = out.write(text);
  } else {
    const PictureOptions options{width, height, title, xmin, xmax, ymin, ymax, {}};
    // The note rows are counted at the picture's own width, since wrapping decides how much height
    // the frame must add below the axes.
    const PictureFrame frame(bounds, sections.size(), noteRows(noteLines, width).size(), options);
    std::vector<DrawnCurve> curves;
    for (std::size_t k = 0; k < sections.size(); ++k) {
      PixelPath path(frame);
      // Notes and extents were gathered in the first pass, so none are asked for here. The sampler
      // now gets the real resolution: an energy axis 700 pixels long over 10 decades has 2 * 700 /
      // 10 = 140 columns to a decade.
      if (auto failure = sample(k, path, frame.columnsPerDecade(), nullptr, nullptr)) {
        out.discard();
        return failureExit(*failure);
      }
      curves.push_back({labels[k], path.take()});
      reconstructed[k].reset();
    }
    reason = out.write(svgPicture(frame, curves, noteLines, options));
  }
  // All three branches leave their first write failure in `reason`, and the output is committed
  // only if there was none. A failed commit ends in fail() as well.
  if (!reason) reason = out.commit();
  if (reason) return fail(*reason);
  return 0;
}
