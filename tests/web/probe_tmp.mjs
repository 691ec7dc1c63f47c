import {openBrowser, Game, shown} from './driver.mjs';
const {address, page, close} = await openBrowser({viewport: {width: 400, height: 720}, ratio: 1.5, touch: false});
try {
  await page.addInitScript(() => {
    window.zintraPushes = [];
    const wrap = () => {
      if (!window.Module || !Module.page || !Module.page.buttons) return setTimeout(wrap, 5);
      const real = Module.page.buttons;
      Module.page.buttons = (now) => { window.zintraPushes.push([now.screen, now.words, now.buttons.map((b) => b.key + (b.disabled ? '-' : '')).join(',')]); real(now); };
    };
    wrap();
  });
  await page.goto(address);
  const game = new Game(page, 1.5, {touch: false});
  await game.until('menu', (x) => x.screen === 'start_menu' && shown('settings')(x), 20);
  await page.keyboard.press('Tab'); await page.keyboard.press('Tab'); await page.keyboard.press('Enter');
  await page.waitForTimeout(1500);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(1500);
  const n = await page.evaluate(() => window.zintraPushes.length);
  await page.getByRole('button', {name: 'Play', exact: true}).focus();
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1500);
  console.log(JSON.stringify((await page.evaluate(() => window.zintraPushes)).slice(n - 2), null, 0));
} finally { await close(); }
