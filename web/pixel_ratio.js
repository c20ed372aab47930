// SDL sizes the canvas at CSS size times this ratio: the device's, capped at
// Module.maxPixelRatio (web/pre.js), so a dense phone screen does not multiply the pixels
// the software renderer draws every frame.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Module['maxPixelRatio'] > 0 ? Math.min(device, Module['maxPixelRatio']) : device;
  },
});
