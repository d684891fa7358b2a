package android.view;

// Stands in for an Android view; it only has a name to be recognised by.
public class View {
    private final String name;

    public View(String name) { this.name = name; }

    @Override
    public String toString() {
        return name;
    }
}
