// Compares two PNGs as the desktop end-to-end tests do: the share of pixels
// where any channel differs by more than a tolerance. Decoded by the
// browser itself, in a blank page.
'use strict';

async function compareImages(browser, pngA, pngB, tolerance = 24) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ([a, b, tol]) => {
        const decode = async (b64) => {
          const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
          const bmp = await createImageBitmap(blob);
          const c = new OffscreenCanvas(bmp.width, bmp.height);
          const g = c.getContext('2d');
          g.drawImage(bmp, 0, 0);
          return g.getImageData(0, 0, bmp.width, bmp.height);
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
      [pngA.toString('base64'), pngB.toString('base64'), tolerance]);
  } finally {
    await page.close();
  }
}

module.exports = { compareImages };
