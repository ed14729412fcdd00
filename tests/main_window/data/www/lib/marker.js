window.markerLoaded = true;
