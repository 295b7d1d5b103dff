// The page's side of the screen reader (platform/web/WebAccessibility.cpp and
// WebAnnouncer.cpp are the game's): the canvas is an application the
// keyboard plays, named in the player's language; two polite live regions
// speak what the game announces (scored rows, banners) and the button the
// game's focus moved to; a hidden copy of the grid, row by row, lets the
// reading cursor walk the tiles. Text goes in as text only (textContent).
(function () {
  var canvas = document.getElementById("canvas");
  if (!canvas) return;
  // The game may put a fresh canvas in this one's place (web/pre.js).
  function current() { return document.getElementById("canvas") || canvas; }

  // Out of sight, but in the accessibility tree (display: none would hide it from both).
  function offscreen(element) {
    element.style.cssText = "position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;" +
      "overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap";
    return element;
  }

  // A live region that reads each line added to it; only the last few lines are kept.
  function liveRegion(id) {
    var region = offscreen(document.createElement("div"));
    region.id = id;
    region.setAttribute("role", "status");
    region.setAttribute("aria-live", "polite");
    region.setAttribute("aria-atomic", "false");
    region.setAttribute("aria-relevant", "additions");
    document.body.appendChild(region);
    return region;
  }
  function addLine(region, text, keep) {
    var line = document.createElement("p");
    line.textContent = text;
    region.appendChild(line);
    while (region.childNodes.length > keep) region.removeChild(region.firstChild);
  }

  canvas.setAttribute("role", "application");
  canvas.setAttribute("aria-label", document.title);
  canvas.tabIndex = 0;
  var announcements = liveRegion("wordveil-announcements");
  var focused = liveRegion("wordveil-focus");
  var mirror = offscreen(document.createElement("div"));
  mirror.id = "wordveil-screen";
  document.body.appendChild(mirror);

  // Tab and Shift+Tab move the game's focus, not the page's, while the canvas has it.
  canvas.addEventListener("keydown", function (event) {
    if (event.key === "Tab") event.preventDefault();
  });

  Module.wordveilA11y = {
    announce: function (text) { addLine(announcements, text, 5); },
    // The same button again is read again: the line is new.
    focus: function (text) { addLine(focused, text, 1); },
    name: function (text) { if (text) current().setAttribute("aria-label", text); },
    // groups: [{label, rows: [[tile label, ...], ...]}]: a heading and a list of rows per group.
    groups: function (groups) {
      var sections = groups.map(function (group) {
        var section = document.createElement("section");
        section.setAttribute("aria-label", group.label);
        var heading = document.createElement("h2");
        heading.textContent = group.label;
        var rows = document.createElement("ol");
        group.rows.forEach(function (row) {
          var item = document.createElement("li");
          var tiles = document.createElement("ul");
          row.forEach(function (label) {
            var tile = document.createElement("li");
            tile.textContent = label;
            tiles.appendChild(tile);
          });
          item.appendChild(tiles);
          rows.appendChild(item);
        });
        section.appendChild(heading);
        section.appendChild(rows);
        return section;
      });
      mirror.replaceChildren.apply(mirror, sections);
    },
  };

  // The keyboard plays from the start.
  function focusCanvas() { if (document.activeElement !== current()) current().focus(); }
  focusCanvas();
  if (Module.wordveilReady) Module.wordveilReady.then(focusCanvas);
})();
