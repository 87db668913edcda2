// The CD's slide show: a menu in the skin's colours, then the pictures in
// order, four seconds each, with the chosen type's transition and music.
// Everything it shows is named by SHOW.JS, written when the CD was made,
// because a page opened from a file may not read other files.
(function () {
  "use strict";

  var SHOW_SECONDS = 4;
  var FADE_MS = 1000;

  function url(path) {
    return path.split("/").map(encodeURIComponent).join("/");
  }

  function record(path) {
    var item = document.createElement("li");
    item.textContent = path;
    document.getElementById("shown").appendChild(item);
  }

  function applySkin(show) {
    var skin = show.skin || {};
    var menu = document.getElementById("menu");
    menu.style.background = skin.background || "#1e2a3a";
    menu.style.color = skin.text || "#f0f0f0";
    document.getElementById("title").style.color = skin.title || "#f4d06f";
    var buttons = menu.querySelectorAll("button");
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].style.background = skin.background || "#1e2a3a";
      buttons[i].style.color = skin.text || "#f0f0f0";
      buttons[i].style.borderColor = skin.accent || "#e08030";
    }
    var picture = document.getElementById("skin");
    if (skin.picture)
      picture.src = url(skin.picture);
    else
      picture.style.display = "none";
  }

  function play(show, type) {
    var photos = show.photos || [];
    var front = document.getElementById("front");
    var back = document.getElementById("back");
    var veil = document.getElementById("veil");
    var music = document.getElementById("music");
    document.getElementById("menu").style.display = "none";
    document.getElementById("stage").style.display = "block";
    veil.style.background = type === "B" ? "#fff" : "#000";
    if (show.tracks && show.tracks[type]) {
      music.src = url(show.tracks[type]);
      music.setAttribute("data-track", show.tracks[type]);
      var started = music.play();
      if (started && started.catch)
        started.catch(function () {});
    }
    if (show.loading) {
      front.src = url(show.loading);
      front.style.opacity = 1;
    }
    var index = 0;
    function next() {
      if (index >= photos.length)
        return;
      var path = photos[index++];
      var incoming = back;
      // Only a picture that loaded counts as shown.
      incoming.onload = function () { record(path); };
      incoming.src = url(path);
      if (type === "A") {
        incoming.style.opacity = 1;
        front.style.opacity = 0;
        back = front;
        front = incoming;
      } else {
        veil.style.opacity = 1;
        setTimeout(function () {
          front.style.opacity = 0;
          incoming.style.transition = "none";
          incoming.style.opacity = 1;
          back = front;
          front = incoming;
          veil.style.opacity = 0;
        }, FADE_MS / 2);
      }
      setTimeout(next, SHOW_SECONDS * 1000);
    }
    next();
  }

  window.addEventListener("DOMContentLoaded", function () {
    var show = window.FOLIMO_SHOW || { photos: [] };
    applySkin(show);
    var buttons = document.querySelectorAll("#menu button");
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].addEventListener("click", function (event) {
        play(show, event.currentTarget.getAttribute("data-type"));
      });
    }
    var wanted = /^#play=([ABC])$/.exec(window.location.hash);
    if (wanted)
      play(show, wanted[1]);
  });
})();
