// tavel-cli print: a sheet of a saved project written as a PDF file.
