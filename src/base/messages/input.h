// Messages of the input layer: MSG(ID, speech, braille, screen, bell, voice).
