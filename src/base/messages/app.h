// Messages of the app layer: MSG(ID, speech, braille, screen, bell, voice).
