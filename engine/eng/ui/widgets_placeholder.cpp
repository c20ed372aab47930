// Interface widgets live in this folder.
