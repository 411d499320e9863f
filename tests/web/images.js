// Compares two PNGs as the desktop end-to-end tests do: the share of pixels
// where any channel differs by more than a tolerance (within `region`, a
// rectangle of both, when given). Decoded by the browser itself, in a blank page.
'use strict';

async function compareImages(browser, pngA, pngB, tolerance = 24, region = null) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ([a, b, tol, r]) => {
        const decode = async (b64) => {
          const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
          const bmp = await createImageBitmap(blob);
          const c = new OffscreenCanvas(bmp.width, bmp.height);
          const g = c.getContext('2d');
          g.drawImage(bmp, 0, 0);
          return r ? g.getImageData(r.x, r.y, r.width, r.height) : g.getImageData(0, 0, bmp.width, bmp.height);
        };
        const [ia, ib] = [await decode(a), await decode(b)];
        if (ia.width !== ib.width || ia.height !== ib.height) {
          return { comparable: false, problem: `the sizes differ: ${ia.width}x${ia.height} and ${ib.width}x${ib.height}` };
        }
        let differing = 0;
        for (let i = 0; i < ia.data.length; i += 4) {
          for (let k = 0; k < 4; ++k) {
            if (Math.abs(ia.data[i + k] - ib.data[i + k]) > tol) {
              ++differing;
              break;
            }
          }
        }
        return { comparable: true, differingFraction: differing / (ia.width * ia.height) };
      },
      [pngA.toString('base64'), pngB.toString('base64'), tolerance, region]);
  } finally {
    await page.close();
  }
}

// The share of pure black pixels in a band `band` pixels deep along each
// edge of a PNG: letterbox bars are pure black, the app's screens are not.
async function blackAtEdges(browser, png, band = 3) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ([b64, depth]) => {
        const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
        const bmp = await createImageBitmap(blob);
        const c = new OffscreenCanvas(bmp.width, bmp.height);
        const g = c.getContext('2d');
        g.drawImage(bmp, 0, 0);
        const share = (x, y, w, h) => {
          const d = g.getImageData(x, y, w, h).data;
          let black = 0;
          for (let i = 0; i < d.length; i += 4) if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) ++black;
          return black / (w * h);
        };
        return {
          left: share(0, 0, depth, bmp.height),
          right: share(bmp.width - depth, 0, depth, bmp.height),
          top: share(0, 0, bmp.width, depth),
          bottom: share(0, bmp.height - depth, bmp.width, depth),
        };
      },
      [png.toString('base64'), band]);
  } finally {
    await page.close();
  }
}

// How sharp a PNG is within a region: the mean difference in brightness
// between neighbouring pixels, across and down. A picture drawn enlarged
// from fewer pixels has softer edges and so a lower figure; a small shift
// or change of scale leaves it nearly as it was.
async function sharpness(browser, png, region) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ([b64, r]) => {
        const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
        const bmp = await createImageBitmap(blob);
        const c = new OffscreenCanvas(bmp.width, bmp.height);
        const g = c.getContext('2d');
        g.drawImage(bmp, 0, 0);
        const d = g.getImageData(r.x, r.y, r.width, r.height).data;
        const lum = (i) => 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
        let sum = 0;
        for (let y = 0; y + 1 < r.height; ++y)
          for (let x = 0; x + 1 < r.width; ++x) {
            const i = (y * r.width + x) * 4;
            sum += Math.abs(lum(i + 4) - lum(i)) + Math.abs(lum(i + r.width * 4) - lum(i));
          }
        return sum / ((r.width - 1) * (r.height - 1));
      },
      [png.toString('base64'), region]);
  } finally {
    await page.close();
  }
}

module.exports = { compareImages, blackAtEdges, sharpness };
