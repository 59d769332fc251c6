/*
 * Builds one self-contained HTML page that draws the curves on a canvas, with zoom, readout and a
 * legend. htmlPage first writes the view bounds and curves as a JSON object, then the markup, and
 * last a script element that holds the object as DATA followed by the fixed script. The script
 * works only from DATA and from the elements it looks up by id, so the key names and ids must stay
 * the same on both sides.
 */
#include "plot/HtmlPage.hpp"

#include <charconv>
#include <cmath>

namespace xslibgen {
namespace {

// A dash pattern of the picture ("7 3") as the canvas takes it ([7,3]).
std::string canvasDash(std::string_view dash) {
  // Each space becomes a comma, so the numbers must be parted by single spaces. An empty pattern
  // gives [], which the script draws as a solid line and shows as solid in the legend.
  std::string out = "[";
  for (const char c : dash) out += c == ' ' ? ',' : c;
  return out + "]";
}

// Text as a JSON string: valid UTF-8 (as the picture's text is), quotes and backslashes
// escaped, and '<' written as \u003c so that nothing in it can end the script.
std::string jsonText(const std::string& text) {
  // The surrounding quotes are part of the result, so callers add none. Escaping goes character by
  // character after cleanText; bytes of longer UTF-8 characters pass through unchanged.
  std::string out = "\"";
  for (const char c : cleanText(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '<': out += "\\u003c"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

void appendNumber(std::string& out, double value) {
  // to_chars would write "nan" or "inf", which are no number literals, and the script would stop
  // before it drew anything. A 0 keeps the array lengths equal, and the curve drawing leaves out
  // points that are not above zero.
  if (!std::isfinite(value)) {
    out += "0";
    return;
  }
  // The shortest text that reads back as the same double, so the page loses no digits. It takes at
  // most 24 characters and does not depend on the locale, which matters because a decimal comma
  // would split one array element in two.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

// Integers go through double as well, which holds every 32-bit value exactly. A large one may come
// out with an exponent, 100000 as 1e+05, and the script reads that as the same number.
template <class T>
void appendArray(std::string& out, const std::vector<T>& values) {
  out += '[';
  for (std::size_t k = 0; k < values.size(); ++k) {
    // The comma goes before every element but the first, so an empty vector gives [] and nothing
    // trails.
    if (k > 0) out += ',';
    appendNumber(out, static_cast<double>(values[k]));
  }
  out += ']';
}

// The page's script: drawing, zoom, readout, legend.
constexpr const char* kScript = R"JS(
"use strict";
const canvas = document.getElementById("plot"), ctx = canvas.getContext("2d");
const readout = document.getElementById("readout");
const M = {left: 78, right: 24, top: 24, bottom: 50};
const W = canvas.width, H = canvas.height;
const hidden = new Set();
let lastReadout = null;
function interp(law, x, x1, y1, x2, y2) {
  if (x2 === x1) return y1;
  if (law === 1) return y1;
  if (law === 3 && x > 0 && x1 > 0 && x2 > 0) return y1 + (y2 - y1) * Math.log(x / x1) / Math.log(x2 / x1);
  if (law === 4 && y1 > 0 && y2 > 0) return y1 * Math.exp(Math.log(y2 / y1) * (x - x1) / (x2 - x1));
  if (law === 5 && x > 0 && x1 > 0 && x2 > 0 && y1 > 0 && y2 > 0)
    return y1 * Math.exp(Math.log(y2 / y1) * Math.log(x / x1) / Math.log(x2 / x1));
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}
function lawOf(c, i) {
  for (let k = 0; k < c.nbt.length; k++) if (c.nbt[k] >= i + 2) return c.law[k];
  return c.law.length ? c.law[c.law.length - 1] : 2;
}
// The value at e as --table's points give it: 0 outside, the upper side of a step.
function valueAt(c, e) {
  const x = c.x, n = x.length;
  if (n === 0) return 0;
  let lo = 0, hi = n;
  while (lo < hi) { const m = (lo + hi) >> 1; if (x[m] <= e) lo = m + 1; else hi = m; }
  if (lo === 0) return 0;
  if (lo === n) return e === x[n - 1] ? c.y[n - 1] : 0;
  const i = lo - 1;
  return interp(lawOf(c, i), e, x[i], c.y[i], x[lo], c.y[lo]);
}
function fullView() {
  let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity;
  for (const c of DATA.curves) for (let i = 0; i < c.x.length; i++)
    if (c.x[i] > 0 && c.y[i] > 0) {
      x0 = Math.min(x0, c.x[i]); x1 = Math.max(x1, c.x[i]);
      y0 = Math.min(y0, c.y[i]); y1 = Math.max(y1, c.y[i]);
    }
  // As the picture: the default axis holds the significant values, not a threshold's tail.
  if (DATA.view.lowest) y0 = Math.max(y0, DATA.view.lowest);
  if (!isFinite(x0)) return {x0: -5, x1: 7, y0: -3, y1: 3};
  const v = {x0: Math.floor(Math.log10(x0)), x1: Math.ceil(Math.log10(x1)),
             y0: Math.floor(Math.log10(y0)), y1: Math.ceil(Math.log10(y1))};
  if (v.x1 <= v.x0) v.x1 = v.x0 + 1;
  if (v.y1 <= v.y0) v.y1 = v.y0 + 1;
  if (DATA.view.xmin) v.x0 = Math.log10(DATA.view.xmin);
  if (DATA.view.xmax) v.x1 = Math.log10(DATA.view.xmax);
  if (DATA.view.ymin) v.y0 = Math.log10(DATA.view.ymin);
  if (DATA.view.ymax) v.y1 = Math.log10(DATA.view.ymax);
  return v;
}
const initial = fullView();
let view = Object.assign({}, initial);
const px = lx => M.left + (lx - view.x0) / (view.x1 - view.x0) * (W - M.left - M.right);
const py = ly => H - M.bottom - (ly - view.y0) / (view.y1 - view.y0) * (H - M.top - M.bottom);
const energyAt = X => Math.pow(10, view.x0 + (X - M.left) / (W - M.left - M.right) * (view.x1 - view.x0));
const valueAtPixel = Y => Math.pow(10, view.y0 + (H - M.bottom - Y) / (H - M.top - M.bottom) * (view.y1 - view.y0));
// A power of ten as the picture writes it: 10 with the exponent raised and smaller.
function drawPower(d, x, y) {
  ctx.fillText("10", x, y);
  const w = ctx.measureText("10").width;
  ctx.save(); ctx.font = "8px DejaVu Sans, sans-serif";
  ctx.fillText(String(d).replace("-", "\u2212"), x + w + 1, y - 5);
  ctx.restore();
}
// As the picture labels its ticks: every decade; 2 and 5 too where fewer than four show;
// every minor tick within two decades.
const labelled = (m, span) => m === 1 || span < 2 || (span < 4 && (m === 2 || m === 5));
function drawAxes() {
  ctx.fillStyle = "#fff"; ctx.fillRect(0, 0, W, H);
  ctx.font = "11px DejaVu Sans, sans-serif"; ctx.fillStyle = "#222"; ctx.lineWidth = 0.6;
  for (let d = Math.floor(view.x0); d <= Math.ceil(view.x1); d++)
    for (let m = 1; m <= 9; m++) {
      const lx = d + Math.log10(m);
      if (lx < view.x0 || lx > view.x1) continue;
      ctx.strokeStyle = m === 1 ? "#d4d4d4" : "#ececec";
      ctx.beginPath(); ctx.moveTo(px(lx), M.top); ctx.lineTo(px(lx), H - M.bottom); ctx.stroke();
      if (m === 1) drawPower(d, px(lx) - 10, H - M.bottom + 16);
      else if (labelled(m, view.x1 - view.x0)) ctx.fillText(String(m), px(lx) - 3, H - M.bottom + 16);
    }
  for (let d = Math.floor(view.y0); d <= Math.ceil(view.y1); d++)
    for (let m = 1; m <= 9; m++) {
      const ly = d + Math.log10(m);
      if (ly < view.y0 || ly > view.y1) continue;
      ctx.strokeStyle = m === 1 ? "#d4d4d4" : "#ececec";
      ctx.beginPath(); ctx.moveTo(M.left, py(ly)); ctx.lineTo(W - M.right, py(ly)); ctx.stroke();
      if (m === 1) drawPower(d, 22, py(ly) + 4);
      else if (labelled(m, view.y1 - view.y0)) ctx.fillText(String(m), 34, py(ly) + 4);
    }
  ctx.strokeStyle = "#444"; ctx.lineWidth = 1;
  ctx.strokeRect(M.left, M.top, W - M.left - M.right, H - M.top - M.bottom);
  ctx.fillText("Incident energy (eV)", W / 2 - 50, H - 12);
  ctx.save(); ctx.translate(12, (M.top + H - M.bottom) / 2); ctx.rotate(-Math.PI / 2);
  ctx.textAlign = "center"; ctx.fillText("Cross section (b)", 0, 0); ctx.restore();
}
function drawCurve(c) {
  ctx.save();
  ctx.beginPath(); ctx.rect(M.left, M.top, W - M.left - M.right, H - M.top - M.bottom); ctx.clip();
  ctx.strokeStyle = c.colour; ctx.setLineDash(c.dash); ctx.lineWidth = c.width;
  ctx.beginPath();
  let open = false, range = 0;
  const e0 = Math.pow(10, view.x0), e1 = Math.pow(10, view.x1);
  const put = (x, y) => {
    if (!(x > 0 && y > 0)) { open = false; return; }
    const X = px(Math.log10(x)), Y = py(Math.log10(y));
    if (open) ctx.lineTo(X, Y); else ctx.moveTo(X, Y);
    open = true;
  };
  for (let i = 0; i + 1 < c.x.length; i++) {
    while (range + 1 < c.nbt.length && c.nbt[range] < i + 2) range++;
    const law = c.law.length ? c.law[range] : 2;
    const x1 = c.x[i], x2 = c.x[i + 1], y1 = c.y[i], y2 = c.y[i + 1];
    if (x2 < e0 || x1 > e1) { open = false; continue; }
    if (law === 1) { put(x1, y1); put(x2, y1); put(x2, y2); continue; }
    const steps = law === 5 || x1 === x2 ? 1 : Math.min(24, Math.max(1, Math.ceil(Math.abs(px(Math.log10(x2)) - px(Math.log10(x1))) / 2)));
    for (let k = 0; k <= steps; k++) {
      const x = k === steps ? x2 : (x1 > 0 && x2 > 0 ? x1 * Math.pow(x2 / x1, k / steps) : x1 + (x2 - x1) * k / steps);
      put(x, interp(law, x, x1, y1, x2, y2));
    }
  }
  ctx.stroke();
  ctx.restore();
}
function draw(rect) {
  drawAxes();
  DATA.curves.forEach((c, k) => { if (!hidden.has(k)) drawCurve(c); });
  if (rect) { ctx.strokeStyle = "#888"; ctx.setLineDash([4, 2]); ctx.strokeRect(rect.x, rect.y, rect.w, rect.h); ctx.setLineDash([]); }
}
function show(X) {
  const e = energyAt(X);
  const values = DATA.curves.map((c, k) => hidden.has(k) ? null : valueAt(c, e));
  lastReadout = {energy: e, values: values};
  readout.textContent = "E = " + e.toPrecision(6) + " eV" + DATA.curves.map((c, k) =>
    values[k] === null ? "" : "\n" + c.label + ": " + values[k].toPrecision(6) + " b").join("");
}
let start = null;
function onDown(ev) { start = {x: ev.offsetX, y: ev.offsetY}; }
function onMove(ev) {
  if (ev.offsetX >= M.left && ev.offsetX <= W - M.right) show(ev.offsetX);
  if (start) draw({x: Math.min(start.x, ev.offsetX), y: Math.min(start.y, ev.offsetY),
                   w: Math.abs(ev.offsetX - start.x), h: Math.abs(ev.offsetY - start.y)});
}
function onUp(ev) {
  if (start && Math.abs(ev.offsetX - start.x) > 5 && Math.abs(ev.offsetY - start.y) > 5) {
    const xs = [start.x, ev.offsetX].map(energyAt).map(Math.log10).sort((a, b) => a - b);
    const ys = [start.y, ev.offsetY].map(valueAtPixel).map(Math.log10).sort((a, b) => a - b);
    view = {x0: xs[0], x1: xs[1], y0: ys[0], y1: ys[1]};
  }
  start = null;
  draw();
}
canvas.addEventListener("mousedown", onDown);
canvas.addEventListener("mousemove", onMove);
canvas.addEventListener("mouseup", onUp);
canvas.addEventListener("dblclick", () => { view = Object.assign({}, initial); draw(); });
const legend = document.getElementById("legend");
DATA.curves.forEach((c, k) => {
  const entry = document.createElement("li");
  entry.className = "legend-entry";
  const swatch = document.createElement("span");
  swatch.style.borderTop = "3px " + (c.dash.length ? "dashed " : "solid ") + c.colour;
  entry.appendChild(swatch);
  entry.appendChild(document.createTextNode(c.label));
  entry.addEventListener("click", () => {
    if (hidden.has(k)) hidden.delete(k); else hidden.add(k);
    entry.classList.toggle("hidden");
    draw();
  });
  legend.appendChild(entry);
});
draw();
)JS";

}  // namespace

// Curve k keeps its place from here to the script: its colour, dash and width come from k, and the
// script hides curves and builds the legend by the same index. The canvas size comes from
// `options`, and the script takes its plot area from the canvas, less fixed margins.
std::string htmlPage(const std::vector<PageCurve>& curves, const std::vector<std::string>& notes,
                     const PictureOptions& options) {
  // Plain text that must be valid both as JSON and as a JavaScript expression, since it is pasted
  // in as the value of DATA.
  std::string data = "{\"view\":{";
  // An absent bound is written as null. The script tests each bound for truth, so null and 0 alike
  // leave the value worked out from the curves; a bound that is not finite is written as 0 and so
  // counts as absent too.
  const auto bound = [&data](const char* name, const std::optional<double>& value, bool comma) {
    data += std::string("\"") + name + "\":";
    if (value)
      appendNumber(data, *value);
    else
      data += "null";
    if (comma) data += ',';
  };
  // Bounds are given in eV and barns, not as logarithms; the script takes log10 itself, so an xmin
  // of 1e-5 puts the left edge at -5. A given bound is used as it is, while a computed edge is
  // rounded outward to a whole decade.
  bound("xmin", options.xmin, true);
  bound("xmax", options.xmax, true);
  bound("ymin", options.ymin, true);
  bound("ymax", options.ymax, true);
  // Lifts the lower edge found from the data before it is rounded to a decade: 3e-4 has the
  // logarithm -3.52, so the axis starts at -4. An explicit ymin still overrides it. As the last
  // key it takes no comma.
  bound("lowest", options.lowestShown, false);
  data += "},\"curves\":[";
  // Without curves the array stays empty, and the script falls back to axes from 1e-5 to 1e7 eV
  // and 1e-3 to 1e3 b.
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const PageCurve& c = curves[k];
    if (k > 0) data += ',';
    // Only the label is escaped. The colour is put between quotes as it stands, so curveColour
    // must return text without quotes or backslashes.
    data += "{\"label\":" + jsonText(c.label) + ",\"colour\":\"" + curveColour(k) +
            "\",\"dash\":" + canvasDash(curveDash(k)) + ",\"width\":";
    // Depends on the number of curves as well as on k, so adding a curve can change the width of
    // the others.
    appendNumber(data, curveWidth(k, curves.size()));
    // The readout finds its interval by binary search, so energies must not decrease. Equal
    // energies form a step, and the upper side is read: for x = 1, 2, 2, 5 at energy 2 the search
    // ends at index 3 and the value is that of index 2. Outside the table the readout is 0.
    data += ",\"x\":";
    appendArray(data, c.table.x);
    // Must be as long as x: the script runs over the length of x and takes y at the same index.
    data += ",\"y\":";
    appendArray(data, c.table.y);
    // The ranges are split into two parallel arrays, entry k of both being one range. NBT counts
    // points from 1 while the script counts from 0, so interval i belongs to the first range with
    // NBT >= i + 2: NBT 3 covers intervals 0 and 1, and interval 2 takes the next law. Without
    // ranges the script uses law 2, linear in both.
    std::vector<std::int32_t> nbt, law;
    for (const InterpolationRange& r : c.table.ranges) {
      nbt.push_back(r.nbt);
      law.push_back(r.law);
    }
    data += ",\"nbt\":";
    appendArray(data, nbt);
    // The law also shapes the drawn line. Law 1 is drawn as a flat line with a step at its end,
    // law 5 as one straight stroke because both axes are logarithmic, and the others are cut into
    // at most 24 pieces so that they bend as they should.
    data += ",\"law\":";
    appendArray(data, law);
    data += '}';
  }
  data += "]}";

  // The title is escaped for markup by xmlText, unlike the labels, which go into the script and
  // need jsonText. An empty title still gets a default text here, as the browser tab shows it.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      xmlText(options.title.empty() ? "Cross sections" : options.title) +
      "</title>\n<style>\n"
      "body { font-family: 'DejaVu Sans', sans-serif; margin: 16px; color: #222; }\n"
      "canvas { border: 1px solid #ccc; cursor: crosshair; }\n"
      "#view { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 8px 16px; }\n"
      "#readout { white-space: pre; font-size: 12px; min-width: 16em; }\n"
      "#legend { list-style: none; padding: 0; margin: 8px 0; display: flex; flex-wrap: wrap; "
      "gap: 4px 24px; }\n"
      ".legend-entry { cursor: pointer; font-size: 12px; }\n"
      ".legend-entry span { display: inline-block; width: 28px; margin-right: 8px; "
      "vertical-align: middle; }\n"
      ".legend-entry.hidden { opacity: 0.35; }\n"
      ".note { font-size: 11px; color: #333; margin: 2px 0; }\n"
      "</style>\n</head>\n<body>\n";
  // No default here: without a title the page simply has no heading.
  if (!options.title.empty())
    page += "<h1 style=\"font-size: 15px\">" + xmlText(options.title) + "</h1>\n";
  // The readout beside the plot, where its lines push nothing; the notes right under the
  // legend.
  page += "<div id=\"view\"><canvas id=\"plot\" width=\"" + std::to_string(options.width) +
          "\" height=\"" + std::to_string(options.height) +
          "\"></canvas>\n<div id=\"readout\"></div></div>\n<p class=\"note\">Drag to zoom, "
          "double-click to go back; a click on a legend entry hides or shows its curve.</p>\n"
          "<ul id=\"legend\"></ul>\n";
  // One paragraph for each note, in the order given; repeated notes are not merged.
  for (const std::string& note : notes) page += "<p class=\"note\">" + xmlText(note) + "</p>\n";
  // DATA must come before kScript in the same element, as the script reads it at once. The element
  // stands at the end of the body because the script looks up the canvas, readout and legend while
  // it loads, and would get null if they came later. xmlText must not be applied to `data`:
  // browsers do not decode entities inside a script, so the labels would show them literally.
  page += "<script>\nconst DATA = " + data + ";\n" + kScript +
          "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace xslibgen
