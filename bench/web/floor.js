// The floor of the navigation to the menu: the same page, style and canvas
// as the game's, on the same server, drawing the menu's picture at once.
const image = new Image();
image.onload = () => {
  const canvas = document.getElementById('game');
  canvas.getContext('2d').drawImage(image, 0, 0);
  canvas.hidden = false;
};
image.src = 'MENU.jpg';
